// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "timer.h"

#include "window.h"

namespace {
bool handDriven = false;
}

void Timer::setHandDrivenForTesting(bool driven) { handDriven = driven; }

Timer::Timer(Window *owner) : QObject(owner) {
    // The coarse default lets 100 ms timers fire a few milliseconds early, which adds up over a
    // deal or a fade; precise timers keep the animations at their nominal pace.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::fire);
}

void Timer::setPeriod(int milliseconds) {
    m_period = milliseconds;
    if (m_mode != Off)
        restart();
}

void Timer::setMode(int mode) {
    if (m_ended || mode == m_mode)
        return;
    m_mode = (mode == Single || mode == Multiple) ? mode : Off;
    restart();
}

void Timer::end() {
    m_ended = true;
    m_mode = Off;
    m_timer.stop();
}

void Timer::restart() {
    m_timer.stop();
    if (m_mode == Off || handDriven)
        return;
    m_timer.setSingleShot(m_mode == Single);
    m_timer.start(m_period);
}

void Timer::fire() {
    if (m_ended)
        return;
    if (m_mode == Single)
        m_mode = Off;
    emit action();
}
