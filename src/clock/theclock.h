// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cards/carddraw.h"
#include "platform/window.h"

#include <array>

class Canvas;

/// Thirteen card places laid out as a clock face: twelve at the hours and one in the centre.
/// Each press of its button deals thirteen cards that this window has not dealt before.
class theclock : public Window {
    Q_OBJECT
public:
    theclock();

    /// The clock window: the open one, or a new one built from its design.
    static theclock *instance();

    /// Which card numbers this window has dealt; element 0 is never set.
    TakenCards taget{};
    /// The card number that the latest press dealt to each place.
    std::array<int, 13> kort{};

    /// The deal: thirteen untaken cards, place 0 (one o'clock) first and the centre last.
    void PushButton1_Action();

    /// Place k stands at hour k + 1; place 12 is the centre.
    Canvas *rad(int index) const;

protected:
    void onLayout() override;
    void onCreateControls() override;
};
