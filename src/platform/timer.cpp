// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "timer.h"

#include "window.h"

#include <QPointer>

#include <algorithm>
#include <chrono>
#include <optional>

namespace {

bool handDriven = false;
std::function<qint64()> testClock;

// While a clock-following timer's Action runs: the moment it was due.
std::optional<qint64> dueOfRunningAction;

// A machine that stalled longer than this (a suspend, a debugger) starts the count afresh rather
// than racing through everything it missed.
constexpr qint64 catchUpNs = 200'000'000;

qint64 nowNs() {
    if (testClock)
        return testClock();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

void Timer::setHandDrivenForTesting(bool driven) { handDriven = driven; }

void Timer::setClockForTesting(std::function<qint64()> clock) { testClock = std::move(clock); }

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

void Timer::setFollowsClock(bool follows) {
    if (follows == m_followsClock)
        return;
    m_followsClock = follows;
    if (m_mode != Off)
        restart();
}

void Timer::end() {
    m_ended = true;
    m_mode = Off;
    m_timer.stop();
}

void Timer::restart() {
    m_timer.stop();
    ++m_restarts;
    if (m_mode == Off || handDriven)
        return;
    if (!m_followsClock) {
        m_timer.setSingleShot(m_mode == Single);
        m_timer.start(m_period);
        return;
    }
    m_startNs = dueOfRunningAction.value_or(nowNs());
    m_actions = 0;
    m_timer.setSingleShot(true);
    waitForNextPeriod();
}

void Timer::waitForNextPeriod() {
    const qint64 waitNs = m_startNs + (m_actions + 1) * qint64(m_period) * 1'000'000 - nowNs();
    m_timer.start(int(std::max<qint64>(0, (waitNs + 999'999) / 1'000'000)));
}

void Timer::fire() {
    if (m_ended)
        return;
    if (m_followsClock) {
        fireOnTheClock();
        return;
    }
    if (m_mode == Single)
        m_mode = Off;
    emit action();
}

void Timer::fireOnTheClock() {
    const qint64 periodNs = std::max<qint64>(1, qint64(m_period) * 1'000'000);
    const qint64 now = nowNs();
    qint64 due = (now - m_startNs) / periodNs - m_actions;
    if (due < 1) {
        waitForNextPeriod();
        return;
    }
    const qint64 mostActions = std::max<qint64>(1, catchUpNs / periodNs);
    const bool resync = due > mostActions;
    due = std::min(due, mostActions);
    const QPointer<Timer> alive(this);
    const unsigned restarts = m_restarts;
    for (qint64 n = 0; n < due; ++n) {
        ++m_actions;
        if (m_mode == Single)
            m_mode = Off;
        const std::optional<qint64> outer = dueOfRunningAction;
        dueOfRunningAction = m_startNs + m_actions * periodNs;
        emit action();
        dueOfRunningAction = outer;
        // The Action may have switched this timer off or on again, or closed its window.
        if (!alive || m_ended || m_mode == Off || m_restarts != restarts)
            return;
    }
    if (resync) {
        m_startNs = now;
        m_actions = 0;
    }
    waitForNextPeriod();
}
