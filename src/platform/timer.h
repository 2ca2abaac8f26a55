// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class Window;

/// A window's timer. Mode 0 is off, 1 fires one Action after one period and then turns itself
/// off, 2 fires an Action every period until the mode changes. A timer of a closed window
/// never fires again.
class Timer : public QObject {
    Q_OBJECT
public:
    enum Mode { Off = 0, Single = 1, Multiple = 2 };

    explicit Timer(Window *owner);

    int period() const { return m_period; }
    void setPeriod(int milliseconds);

    int mode() const { return m_mode; }
    void setMode(int mode);

    /// Ends the timer for good: used when its window closes.
    void end();

    /// Off by default: one Action per tick of the event loop, and a tick that comes more than a
    /// period late loses the periods it missed. On: the Actions keep to the clock. A late tick
    /// runs, one after the other, the Actions of every period that has passed (at most a fifth
    /// of a second's worth; beyond that the timer counts again from now), and a clock-following
    /// timer switched on by another one's Action counts from when that Action was due, so a
    /// chain of them ends on time on a busy machine.
    bool followsClock() const { return m_followsClock; }
    void setFollowsClock(bool follows);

    /// For tests that tick timers by calling their handlers: while set, timers keep their modes
    /// but never fire on their own, so a slow machine cannot slip in a tick of its own.
    static void setHandDrivenForTesting(bool handDriven);
    /// For tests: the monotonic clock, in nanoseconds, that clock-following timers keep to; an
    /// empty function restores the system's.
    static void setClockForTesting(std::function<qint64()> nowNs);

signals:
    void action();

private:
    void fire();
    void fireOnTheClock();
    void restart();
    void waitForNextPeriod();

    QTimer m_timer;
    int m_period = 1000;
    int m_mode = Off;
    bool m_ended = false;
    bool m_followsClock = false;
    // Clock-following: when the timer was switched on, and how many Actions it has run since.
    qint64 m_startNs = 0;
    qint64 m_actions = 0;
    // Counts the restarts, so an Action that restarts its own timer ends the catching up.
    unsigned m_restarts = 0;
};
