// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window1.h"

#include "shell/prefs.h"

#include "platform/system.h"

// The header commands and the card places' hover handlers.
void Window1::PushButton4_Action() { ShowURL(QStringLiteral(QUILLMERE_DONATE_URL)); }

// Shown, not run modally: the trick goes on while the preferences window is open.
void Window1::PushButton5_Action() { Prefs::instance()->Show(); }

bool Window1::StaticText2_MouseDown(int, int) {
    ShowURL(QStringLiteral(QUILLMERE_HOME_URL));
    return false;
}

void Window1::rad_MouseEnter(int) {}

void Window1::rad_MouseExit(int) {}
