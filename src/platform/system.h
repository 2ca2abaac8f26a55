// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QWidget;

/// Lets the event loop run the work that is pending, once, from inside a long loop.
void yieldToFramework();
/// Whether a handler has let the event loop run and is still running: it is inside
/// yieldToFramework or MsgBox.
bool isYielding();
/// Runs `work` from the event loop once no handler is inside yieldToFramework or MsgBox.
void afterHandlers(void (*work)());

/// Shows `text` in a modal message box and returns when the user dismisses it.
void MsgBox(const QString &text);
/// The system alert sound.
void Beep();
/// Asks the desktop to open `url` in the user's default browser; reports nothing back.
void ShowURL(const QString &url);

/// Sets a font's pixel size (0 keeps the default size) and weight on a control.
void setTextStyle(QWidget *control, int pixelSize, bool bold);

/// Seams for tests: while one is set, the call goes to it instead of the desktop, so that no
/// test opens a modal box, rings the bell or launches a browser.
struct SystemSeams {
    std::function<void(const QString &)> msgBox;
    std::function<void()> beep;
    std::function<void(const QString &)> showUrl;
};
void setSystemSeams(SystemSeams seams);
