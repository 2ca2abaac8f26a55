// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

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

    /// For tests that tick timers by calling their handlers: while set, timers keep their modes
    /// but never fire on their own, so a slow machine cannot slip in a tick of its own.
    static void setHandDrivenForTesting(bool handDriven);

signals:
    void action();

private:
    void fire();
    void restart();

    QTimer m_timer;
    int m_period = 1000;
    int m_mode = Off;
    bool m_ended = false;
};
