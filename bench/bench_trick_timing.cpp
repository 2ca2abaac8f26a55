// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
// How closely a whole deal and a whole reveal keep their nominal pace on real timers: the deal
// from "Go!" to the rows enabled, the reveal from the third answer to its timer's last tick, and
// the first card after "Go!" pressed in the middle of a deal, which comes one period after it.
// `--load` keeps every processor busy meanwhile. Exits 1 when a run misses the target.
#include "busycores.h"

#include "app/app.h"
#include "platform/random.h"
#include "platform/timer.h"
#include "trick/cardplaces.h"
#include "trick/window1.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

namespace {

constexpr double target = 0.02;

struct Run {
    int ticks = 0;
    double measuredMs = 0;
};

// Starts a timed sequence and runs the event loop until `timer` has turned itself off.
Run measure(Timer *timer, const std::function<void()> &start) {
    QEventLoop loop;
    Run run;
    // Connected after the window's own handler, so this sees the mode the handler left.
    const auto counting = QObject::connect(timer, &Timer::action, &loop, [&] {
        ++run.ticks;
        if (timer->mode() == Timer::Off)
            loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    start();
    if (timer->mode() != Timer::Off)
        loop.exec();
    run.measuredMs = double(clock.nsecsElapsed()) / 1e6;
    QObject::disconnect(counting);
    return run;
}

// From the end of `press` to the next tick of `timer`.
Run firstTickAfter(Timer *timer, const std::function<void()> &press) {
    QEventLoop loop;
    Run run;
    const auto counting = QObject::connect(timer, &Timer::action, &loop, [&] {
        ++run.ticks;
        loop.quit();
    });
    press();
    QElapsedTimer clock;
    clock.start();
    loop.exec();
    run.measuredMs = double(clock.nsecsElapsed()) / 1e6;
    QObject::disconnect(counting);
    return run;
}

void runFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool report(const char *what, const Run &run, double nominalMs) {
    const double ratio = run.measuredMs / nominalMs;
    const bool met = std::abs(ratio - 1.0) <= target;
    std::printf("%-14s %3d ticks  %8.1f ms measured  %7.0f ms nominal  ratio %.4f  %s\n", what, run.ticks,
                run.measuredMs, nominalMs, ratio, met ? "ok" : "MISSED");
    return met;
}

void click(Window1 *window, const char *button) {
    window->control<QPushButton>(QString::fromLatin1(button))->click();
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool loaded = argc > 1 && std::strcmp(argv[1], "--load") == 0;
    App app(argc, argv);
    app.onOpen();
    Window1 *window = Window1::instance();

    std::optional<BusyCores> load;
    if (loaded)
        load.emplace();
    std::printf("%s\n", loaded ? "every processor kept busy" : "unloaded");

    Timer *dealTimer = window->control<Timer>(QStringLiteral("Timer1"));
    Timer *revealTimer = window->control<Timer>(QStringLiteral("Timer2"));
    bool allMet = true;
    for (const int x : {0, 10, 20}) {
        const Run deal = measure(dealTimer, [&] { click(window, "PushButton2"); });
        allMet &= report("deal", deal, dealTimer->period() * (placeCount + 1.0));

        click(window, "row1");
        click(window, "row2");
        Random::setSourceForTesting([x](int, int) { return x; });
        const Run reveal = measure(revealTimer, [&] { click(window, "row3"); });
        Random::setSourceForTesting({});
        const QByteArray label = "reveal x=" + QByteArray::number(x);
        allMet &= report(label.constData(), reveal, revealTimer->period() * double(reveal.ticks));
    }

    // Half a period into the old deal's fourth card.
    click(window, "PushButton2");
    runFor(dealTimer->period() * 7 / 2);
    const Run restart = firstTickAfter(dealTimer, [&] { click(window, "PushButton2"); });
    allMet &= report("Go! mid-deal", restart, dealTimer->period());
    measure(dealTimer, [] {});

    load.reset();
    return allMet ? 0 : 1;
}
