// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the end-to-end tests need to drive the real program on a private X server: what it shows
// is read back from the screen, and clicks and keys go in through the X server as a user's would.

#include "platform/picture.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStringList>

#include <optional>

inline const QColor defaultBackground(0xD6, 0xF9, 0xFF);

QImage grabScreen();
/// Kept beside the test program as screen-<name>.png, for a person to look at after a run.
void keepScreenshot(const QImage &screen, const char *name);

/// The top-left of the main window's 651 by 504 content, at `scale` screen pixels to a design
/// pixel, found by its background colour.
std::optional<QPoint> findContent(const QImage &screen, const QColor &background, int scale = 1);

/// The part of a main window card place that no later place covers, in design pixels.
QRect visiblePart(int place);
/// A card picture drawn over a background colour, as a place shows it on a screen of that scale.
QImage cardOn(const PictureRef &picture, const QColor &background, int scale = 1);
/// Whether the place shows that picture where the picture is opaque (through its rounded corners
/// shows whatever lies behind it), on a screen of that scale.
bool showsCard(const QImage &screen, QPoint content, int place, const PictureRef &picture,
               const QColor &background, int scale = 1);

/// Runs xdotool; false when it fails.
bool xdotool(const QStringList &arguments, QByteArray *output = nullptr);
void clickAt(QPoint at);
/// Presses keys as xdotool names them ("ctrl+q") in the window under the pointer.
void pressKeys(const QString &keys);
/// The screen rectangle of the visible top-level window with exactly this title.
std::optional<QRect> findWindow(const QString &title);

/// The real program, started with a settings folder of its own, at `scale` screen pixels to a
/// design pixel.
class Program {
public:
    explicit Program(const QString &configHome, int scale = 1);
    ~Program();

    /// Waits until the main window shows on its background colour, clicking through the splash
    /// window if one comes first; the content's top-left, or nothing after the timeout.
    std::optional<QPoint> showMainWindow(const QColor &background = defaultBackground, int timeoutMs = 20000);
    /// Waits for the program to end by itself; its exit code, or nothing after the timeout.
    std::optional<int> waitForExit(int timeoutMs = 10000);

    QProcess process;
    const int scale;
};
