// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drives a splash window's sequence through its timer handlers, tick by tick, as the event loop
// would run them but without waiting out their periods.

#include "platform/picture.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class Canvas;
class Timer;
class Window2;

// Ticks counted from the splash window's creation, one for each timer Action of the sequence.
constexpr int firstHandOverTick = 257;
constexpr int endOfFirstPicture = 513;
constexpr int secondHandOverTick = 770;
constexpr int lastTick = 1026;

Timer *timerOf(Window2 *splash, int number);
Canvas *canvasOf(Window2 *splash, int number);

/// A new splash window, with no other window of the program open and nothing recorded.
Window2 *freshSplash();
bool mainWindowShown();

/// The timer that would act next: 0 when none runs, -1 when several do.
int runningTimer(Window2 *splash);
/// Runs the Action of timer 1, 2 or 3.
void tick(Window2 *splash, int timer);
/// Runs the Action of whichever timer runs, `ticks` times.
void advance(Window2 *splash, int ticks);

/// What one tick of a whole sequence did.
struct Step {
    int timer = 0;
    /// 1 or 2 for the canvas that got a new picture, 0 when nothing was drawn.
    int drawnOn = 0;
    bool canvas2Visible = true;
    int breakwindowPlays = 0;
    /// The window's offset after the tick; none once the tick has closed the window.
    std::optional<int> i;
};

struct SequenceRun {
    QList<Step> steps;
    /// The picture drawn at each tick asked for, by tick.
    QHash<int, PictureRef> pictures;
    bool canvas1EmptyBeforeSecondPicture = true;
    bool splashOpenAtEnd = true;
    bool mainShownAtEnd = false;
};

/// Drives a new splash window through its whole sequence, keeping the picture of each
/// (tick, canvas) in `keep`.
SequenceRun runWholeSequence(const QList<QPair<int, int>> &keep);
