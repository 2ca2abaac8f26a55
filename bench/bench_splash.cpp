// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
// How long the splash sequence takes on real timers against its nominal length, and how much
// processor time it costs, at each screen scale side by side: each measurement is a run of this
// program of its own at that scale (QT_SCALE_FACTOR), in turn, on $DISPLAY when there is one
// (a real X server; tests/e2e/run_under_xvfb.sh gives one) or else offscreen. Then the work of one
// fade step and of one frame's paint at each scale. `--load` measures scales 1 and 3 again with
// every processor kept busy. `--runs N` sets the runs at each scale (3). Exits 1 when a goal is
// missed.
#include "busycores.h"

#include "app/app.h"
#include "platform/canvas.h"
#include "platform/sound.h"
#include "shell/window2.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Each fade-in takes 257 ticks (the last one hands over), each fade-out 255; two pictures.
constexpr int fadeInTicks = 257;
constexpr int fadeOutTicks = 255;
constexpr int nominalMs =
    2 * (fadeInTicks * Window2::fadeInStepMs + Window2::holdMs + fadeOutTicks * Window2::fadeOutStepMs);

// The pace: every scale within 1 % of the nominal length and of scale 1's; with every processor
// busy, within 1.5 % of the quiet length at scale 1.
constexpr double paceTarget = 0.01;
constexpr double loadedTarget = 0.015;
// A frame of a screen that shows sixty a second.
constexpr double frameMs = 1000.0 / 60;

const std::vector<double> scales = {1, 1.25, 1.5, 2, 3};
const std::vector<double> loadedScales = {1, 3};

double processorMs() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6;
}

// Ends the event loop when the main window shows, which is when the sequence is over.
class MainWindowShown : public QObject {
public:
    explicit MainWindowShown(const QElapsedTimer &clock) : m_clock(clock) {}
    qint64 atMs = -1;

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (atMs < 0 && event->type() == QEvent::Show && watched->objectName() == QLatin1String("Window1")) {
            atMs = m_clock.elapsed();
            QCoreApplication::exit(0);
        }
        return false;
    }

private:
    const QElapsedTimer &m_clock;
};

// In a run of its own: the whole sequence on real timers, from the splash window's creation to
// the main window's show, and the processor time the process used meanwhile.
int measureSequence(App &app) {
    QElapsedTimer clock;
    MainWindowShown shown(clock);
    app.installEventFilter(&shown);
    const double startMs = processorMs();
    clock.start();
    Window2::instance();
    app.exec();
    std::printf("%lld %.1f\n", static_cast<long long>(shown.atMs), processorMs() - startMs);
    return shown.atMs < 0 ? 2 : 0;
}

struct Spread {
    double meanMs = 0;
    double worstMs = 0;
    int count = 0;
    void add(double ms) {
        meanMs += (ms - meanMs) / ++count;
        worstMs = std::max(worstMs, ms);
    }
};

// In a run of its own: the whole sequence driven directly, each step timed, and the paint of
// the picture it leaves, as one frame would paint it.
int measureTickWork() {
    Window2 *splash = Window2::instance();
    QElapsedTimer clock;
    // A window not yet on the screen skips its paints, and the brightness shift is made at the
    // paint.
    clock.start();
    while (!(splash->windowHandle() && splash->windowHandle()->isExposed()) && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    Spread steps, paints;
    const auto measure = [&](void (Window2::*handler)(), Canvas *canvas) {
        clock.start();
        (splash->*handler)();
        steps.add(double(clock.nsecsElapsed()) / 1e6);
        clock.start();
        canvas->repaint();
        paints.add(double(clock.nsecsElapsed()) / 1e6);
    };
    for (const char *name : {"Canvas2", "Canvas1"}) {
        auto *canvas = splash->control<Canvas>(QString::fromLatin1(name));
        for (int n = 0; n < fadeInTicks; ++n)
            measure(&Window2::Timer1_Action, canvas);
        splash->Timer2_Action();
        for (int n = 0; n < fadeOutTicks; ++n)
            measure(&Window2::Timer3_Action, canvas);
    }
    std::printf("  step mean %.3f ms, worst %.3f (of the %d ms period); frame paint mean %.3f ms, worst %.3f "
                "(%.1f %% of a frame)\n",
                steps.meanMs, steps.worstMs, Window2::fadeInStepMs, paints.meanMs, paints.worstMs,
                100.0 * paints.meanMs / frameMs);
    return 0;
}

struct Sample {
    double lengthMs = 0;
    double processorMs = 0;
};

// Qt's own choice, or else the X display when there is one.
QString platform() {
    return qEnvironmentVariable("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY")
                                                       ? QStringLiteral("offscreen")
                                                       : QStringLiteral("xcb"));
}

// This program run again, at `scale`, for one of its measurements.
QProcess *startAt(double scale, const char *what, const QString &config) {
    auto *run = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    run->setProcessEnvironment(environment);
    run->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run->start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(what)});
    run->waitForFinished(60000);
    return run;
}

std::optional<Sample> sequenceAt(double scale, const QString &config) {
    std::unique_ptr<QProcess> run(startAt(scale, "--sequence", config));
    Sample sample;
    if (run->exitCode() != 0 || std::sscanf(run->readAllStandardOutput().constData(), "%lf %lf",
                                            &sample.lengthMs, &sample.processorMs) != 2)
        return std::nullopt;
    return sample;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The median length and processor time at each scale, over `runs` rounds of every scale in turn.
std::optional<std::map<double, Sample>> measureScales(const std::vector<double> &which, int runs,
                                                      const QString &config) {
    std::map<double, std::vector<double>> lengths, used;
    for (int round = 0; round < runs; ++round) {
        for (const double scale : which) {
            const std::optional<Sample> sample = sequenceAt(scale, config);
            if (!sample) {
                std::fprintf(stderr, "the run at scale %g did not finish its sequence\n", scale);
                return std::nullopt;
            }
            lengths[scale].push_back(sample->lengthMs);
            used[scale].push_back(sample->processorMs);
        }
    }
    std::map<double, Sample> medians;
    for (const double scale : which)
        medians[scale] = {median(lengths[scale]), median(used[scale])};
    return medians;
}

bool check(bool met) {
    std::printf("  %s\n", met ? "ok" : "MISSED");
    return met;
}

int compare(int runs, bool loaded) {
    QTemporaryDir config;
    std::printf("splash sequence, nominal %d ms, on Qt's %s platform, median of %d runs at each scale\n",
                nominalMs, qPrintable(platform()), runs);
    const auto quiet = measureScales(scales, runs, config.path());
    if (!quiet)
        return 2;
    const Sample &one = quiet->at(1);
    bool allMet = true;
    std::printf("scale  length ms  to nominal  to scale 1  processor ms\n");
    for (const auto &[scale, sample] : *quiet) {
        const double toNominal = sample.lengthMs / nominalMs, toOne = sample.lengthMs / one.lengthMs;
        std::printf("%5.2f  %9.1f  %10.4f  %10.4f  %12.1f", scale, sample.lengthMs, toNominal, toOne,
                    sample.processorMs);
        allMet &= check(std::abs(toNominal - 1) <= paceTarget && std::abs(toOne - 1) <= paceTarget);
    }
    // A fractional scale costs no more than the next whole one above it; three times the pixels
    // no more than three times the processor time.
    const double atTwo = quiet->at(2).processorMs;
    std::printf("processor time at 1.25 and 1.5 against 2: %.2f, %.2f (target at most 1)",
                quiet->at(1.25).processorMs / atTwo, quiet->at(1.5).processorMs / atTwo);
    allMet &= check(quiet->at(1.25).processorMs <= atTwo && quiet->at(1.5).processorMs <= atTwo);
    std::printf("processor time at 3 against 1: %.2f (target at most 3)",
                quiet->at(3).processorMs / one.processorMs);
    allMet &= check(quiet->at(3).processorMs <= 3 * one.processorMs);

    if (loaded) {
        std::optional<std::map<double, Sample>> busy;
        {
            const BusyCores load;
            busy = measureScales(loadedScales, runs, config.path());
        }
        if (!busy)
            return 2;
        std::printf("every processor kept busy\nscale  length ms  to quiet scale 1  processor ms\n");
        for (const auto &[scale, sample] : *busy) {
            const double toQuiet = sample.lengthMs / one.lengthMs;
            std::printf("%5.2f  %9.1f  %16.4f  %12.1f", scale, sample.lengthMs, toQuiet, sample.processorMs);
            allMet &= check(std::abs(toQuiet - 1) <= loadedTarget);
        }
    }

    std::printf("work of each fade step and frame:\n");
    for (const double scale : scales) {
        std::printf("scale %g\n", scale);
        std::fflush(stdout);
        std::unique_ptr<QProcess> run(startAt(scale, "--ticks", config.path()));
        std::printf("%s", run->readAllStandardOutput().constData());
    }
    return allMet ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    const char *mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "--sequence") == 0 || std::strcmp(mode, "--ticks") == 0) {
        // The sound is not what is measured, and a machine without audio must not slow the run.
        Sound::setPlayObserver([](const Sound &) {});
        App app(argc, argv);
        app.onOpen();
        return std::strcmp(mode, "--sequence") == 0 ? measureSequence(app) : measureTickWork();
    }
    QCoreApplication app(argc, argv);
    int runs = 3;
    bool loaded = false;
    for (int n = 1; n < argc; ++n) {
        if (std::strcmp(argv[n], "--load") == 0)
            loaded = true;
        else if (std::strcmp(argv[n], "--runs") == 0 && n + 1 < argc)
            runs = std::max(1, std::atoi(argv[++n]));
    }
    return compare(runs, loaded);
}
