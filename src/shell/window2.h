// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/window.h"

/// The first window of the program: it fades the maker's picture and then the title picture in
/// from black and out again, and then hands over to the main window. A press skips the rest.
class Window2 : public Window {
    Q_OBJECT
public:
    /// The timer periods of the sequence, in milliseconds.
    static constexpr int fadeInStepMs = 5;
    static constexpr int holdMs = 4000;
    static constexpr int fadeOutStepMs = 5;

    Window2();

    /// The splash window: the open one, or a new one built from its design.
    static Window2 *instance();

    /// The brightness offset of the picture being faded: -255 is dark, 0 the picture as it is.
    int i = 0;
    /// Which picture is showing: 0 the maker's, 1 the title picture, 2 the sequence is over.
    int vilken = 0;

    void Canvas1_Open();
    void Timer1_Action();
    void Timer2_Action();
    void Timer3_Action();

    bool onMouseDown(int x, int y) override;

protected:
    void onLayout() override;
    void onCreateControls() override;

private:
    void drawCurrentPicture();
};
