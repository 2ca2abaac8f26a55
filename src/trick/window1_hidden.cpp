// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window1.h"

// The two commands whose buttons nobody reaches.
void Window1::PushButton1_Action() {}

void Window1::PushButton3_Action() {}
