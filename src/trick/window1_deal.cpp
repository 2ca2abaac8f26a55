// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window1.h"

// The deal: "Go!" and its timer.
void Window1::PushButton2_Action() {}

void Window1::Timer1_Action() {}
