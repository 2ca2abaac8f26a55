// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gathering.h"

#include "cards/carddraw.h"
#include "platform/window.h"

class Canvas;

/// The main window, in which the user performs the trick.
class Window1 : public Window {
    Q_OBJECT
public:
    /// The periods of the deal's and the reveal's timers, in milliseconds.
    static constexpr int dealStepMs = 100;
    static constexpr int revealStepMs = 10;

    Window1();

    /// The main window: the open one, or a new one built from its design.
    static Window1 *instance();

    /// The card number shown at each card place.
    CardRow kort{};
    /// The gathered pile between a row choice and the new deal.
    CardRow kortmix{};
    /// Which card numbers the current game has dealt; index 0 is never set.
    TakenCards taget{};
    /// The row choices made so far.
    int tredje = 0;
    /// The next place that the deal fills; 21 when the deal is complete.
    int placecardint = 0;

    void rad_MouseEnter(int index);
    void rad_MouseExit(int index);
    void PushButton1_Action();
    void row1_Action();
    void row2_Action();
    void row3_Action();
    void Timer1_Action();
    void PushButton2_Action();
    void Timer2_Action();
    void PushButton3_Action();
    void PushButton4_Action();
    void PushButton5_Action();
    bool StaticText2_MouseDown(int x, int y);

    void blandakort(int row);
    void laggutigen();
    /// Puts the chosen card back on all twenty-one places and sets the chosen background colour.
    void getbackfromprefs();

    Canvas *rad(int index) const;

protected:
    void onLayout() override;
    void onCreateControls() override;
    void onOpen() override;

private:
    /// Clears `kort`, `kortmix` and `taget`, letting the framework work after each entry.
    void clearCards();
};
