// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window1.h"

// Handlers whose behaviour is still to come.
void Window1::rad_MouseEnter(int) {}
void Window1::rad_MouseExit(int) {}
void Window1::PushButton1_Action() {}
void Window1::row1_Action() {}
void Window1::row2_Action() {}
void Window1::row3_Action() {}
void Window1::Timer1_Action() {}
void Window1::PushButton2_Action() {}
void Window1::Timer2_Action() {}
void Window1::PushButton3_Action() {}
void Window1::PushButton4_Action() {}
void Window1::PushButton5_Action() {}
// The only handler here with a result: it returns false for every position.
bool Window1::StaticText2_MouseDown(int, int) { return false; }
// Ignores the row and leaves kort, kortmix and tredje as they are, so a choice moves no cards with
// this definition.
void Window1::blandakort(int) {}
void Window1::laggutigen() {}
