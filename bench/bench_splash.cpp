// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
// How long the splash sequence takes on real timers against its nominal length, and how much of a
// fade tick's period one tick's work takes (the new picture and its paint).
#include "app/app.h"
#include "platform/canvas.h"
#include "platform/sound.h"
#include "shell/window2.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {

// Each fade-in takes 257 ticks (the last one hands over), each fade-out 255; two pictures.
constexpr int fadeInTicks = 257;
constexpr int fadeOutTicks = 255;
constexpr int nominalMs =
    2 * (fadeInTicks * Window2::fadeInStepMs + Window2::holdMs + fadeOutTicks * Window2::fadeOutStepMs);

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

void reportSequence(App &app) {
    QElapsedTimer clock;
    MainWindowShown shown(clock);
    app.installEventFilter(&shown);
    clock.start();
    Window2::instance();
    app.exec();
    app.removeEventFilter(&shown);
    std::printf("splash sequence: %lld ms against the nominal %d ms, ratio %.4f (target within 2 %%)\n",
                static_cast<long long>(shown.atMs), nominalMs, double(shown.atMs) / nominalMs);
}

// The whole sequence driven directly, each drawing tick painted as the loop would paint it.
void reportTickWork() {
    Window2 *splash = Window2::instance();
    QElapsedTimer clock;
    // A window not yet on the screen skips its paints, and the brightness shift is made at the
    // paint.
    clock.start();
    while (!(splash->windowHandle() && splash->windowHandle()->isExposed()) && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    double totalMs = 0, worstMs = 0;
    int ticks = 0;
    const auto measure = [&](void (Window2::*handler)(), Canvas *canvas) {
        clock.start();
        (splash->*handler)();
        canvas->repaint();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        totalMs += ms;
        worstMs = std::max(worstMs, ms);
        ++ticks;
    };
    for (const char *name : {"Canvas2", "Canvas1"}) {
        auto *canvas = splash->control<Canvas>(QString::fromLatin1(name));
        for (int n = 0; n < fadeInTicks; ++n)
            measure(&Window2::Timer1_Action, canvas);
        splash->Timer2_Action();
        for (int n = 0; n < fadeOutTicks; ++n)
            measure(&Window2::Timer3_Action, canvas);
    }
    const double meanMs = totalMs / ticks;
    std::printf("fade tick work over %d ticks: mean %.3f ms (%.1f %% of the %d ms period), worst %.3f ms\n",
                ticks, meanMs, 100.0 * meanMs / Window2::fadeInStepMs, Window2::fadeInStepMs, worstMs);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The sound is not what is measured, and a machine without audio must not slow the run.
    Sound::setPlayObserver([](const Sound &) {});
    App app(argc, argv);
    app.onOpen();
    reportSequence(app);
    reportTickWork();
    return 0;
}
