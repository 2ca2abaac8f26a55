// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Driving the main window through a trick as a user does: buttons are pressed with the mouse and
// the timers are ticked by calling their handlers, so no test waits for real time to pass.

#include "platform/picture.h"

#include <QList>
#include <QString>

class Window1;

/// A mouse click on the main window's button of that name.
void press(Window1 *window, const QString &button);
/// "Go!" and the deal's twenty-two ticks: the rows are enabled afterwards.
void dealWhole(Window1 *window);
/// The place that shows `card` now, or -1.
int placeOf(const Window1 *window, int card);
/// The row button's name ("row1".."row3") of the group that holds `card`.
QString rowHolding(const Window1 *window, int card);
/// Whether "Row 1", "Row 2" and "Row 3" are each enabled.
QList<bool> rowsEnabled(const Window1 *window);
inline const QList<bool> allRows(3, true);
inline const QList<bool> noRows(3, false);
/// The mode of the main window's timer of that name.
int timerMode(const Window1 *window, const char *timer);
/// Ticks the reveal timer until it stops itself; the number of ticks, or -1 when it does not stop.
int tickRevealToEnd(Window1 *window);
