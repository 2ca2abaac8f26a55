// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound test's child process, for what needs a process of its own: the whole way out of the
// program, and the threads that a deal starts from the process's first use of the sound
// libraries. It plays through the real sound path, as the program does.
//   soundchild quit   plays a sound, lets the sound thread get into its driver, prints
//                     "quitting" and quits through File > Quit;
//   soundchild deal   presses Go! with the timers running on their own and prints how many
//                     threads the process started from the press to the deal's end.
#include "app/app.h"
#include "app/menubar1.h"
#include "cards/resources.h"
#include "platform/audiodevice.h"
#include "platform/timer.h"
#include "trick/window1.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

std::atomic<int> threadsStarted = 0;

void runFor(int milliseconds) {
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

int deal(App &app) {
    app.onOpen();
    Window1 *window = Window1::instance();
    // The first frame loads the sound libraries; the deal starts once that is over.
    runFor(200);
    while (!AudioDevice::instance().isIdle())
        runFor(10);
    const int before = threadsStarted;
    window->control<QPushButton>(QStringLiteral("PushButton2"))->click();
    QElapsedTimer dealing;
    dealing.start();
    auto *timer = window->control<Timer>(QStringLiteral("Timer1"));
    while (timer->mode() != Timer::Off && dealing.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::printf("threads %d cards %d\n", threadsStarted - before, window->placecardint);
    return 0;
}

int quit(App &app) {
    present(s1(), "s1").Play();
    QTimer::singleShot(1000, &app, [] {
        std::puts("quitting");
        std::fflush(stdout);
        MenuBar1::instance()->entry(QStringLiteral("FileQuit"))->trigger();
    });
    return app.exec();
}

} // namespace

// Every thread of the process starts here, SDL's and Qt's as well as the program's.
extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attributes, void *(*start)(void *),
                              void *argument) {
    using Create = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
    static const auto next = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    ++threadsStarted;
    return next(thread, attributes, start, argument);
}

int main(int argc, char **argv) {
    App app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "deal") == 0)
        return deal(app);
    if (argc == 2 && std::strcmp(argv[1], "quit") == 0)
        return quit(app);
    std::fputs("usage: soundchild deal|quit\n", stderr);
    return 2;
}
