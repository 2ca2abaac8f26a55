// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window1.h"

// The three row choices, the gathering and the reveal.
void Window1::row1_Action() {}
void Window1::row2_Action() {}
void Window1::row3_Action() {}

void Window1::blandakort(int) {}

void Window1::laggutigen() {}

void Window1::Timer2_Action() {}
