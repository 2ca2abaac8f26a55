// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "splashdriver.h"

#include "testsupport.h"

#include "cards/resources.h"
#include "platform/canvas.h"
#include "platform/timer.h"
#include "shell/window2.h"

#include <QEvent>
#include <QPointer>

#include <array>

namespace {

// A closing window hides its controls before it goes: what the canvas showed then is the last
// picture of the sequence, although the window is deleted before the tick returns (the main
// window lets the event loop run while it opens).
class PictureAtHide : public QObject {
public:
    PictureRef picture;

    // Returns false so that the canvas still handles the event itself. The cast is unchecked, so
    // this filter may be installed on a Canvas only.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Hide)
            picture = static_cast<Canvas *>(watched)->backdrop();
        return false;
    }
};

} // namespace

Timer *timerOf(Window2 *splash, int number) {
    return splash->control<Timer>(QStringLiteral("Timer%1").arg(number));
}

Canvas *canvasOf(Window2 *splash, int number) {
    return splash->control<Canvas>(QStringLiteral("Canvas%1").arg(number));
}

Window2 *freshSplash() {
    closeIfOpen(QStringLiteral("Window2"));
    closeIfOpen(QStringLiteral("Window1"));
    // Cleared after the closing, so that nothing those windows recorded counts towards the new
    // splash.
    recorded().clear();
    return Window2::instance();
}

bool mainWindowShown() {
    const Window *main = Window::findOpen(QStringLiteral("Window1"));
    return main && main->isVisible();
}

int runningTimer(Window2 *splash) {
    int running = 0;
    for (int number = 1; number <= 3; ++number) {
        // With timers 1 and 2 on, running goes from 1 to -1; a third leaves it at -1, which also
        // counts as set.
        if (timerOf(splash, number)->mode() != Timer::Off)
            running = running ? -1 : number;
    }
    return running;
}

void tick(Window2 *splash, int timer) {
    static const std::array<void (Window2::*)(), 3> handlers = {
        &Window2::Timer1_Action, &Window2::Timer2_Action, &Window2::Timer3_Action};
    // Both failure answers of runningTimer, 0 and -1, stop here, before they could index outside
    // the array.
    if (timer < 1 || timer > 3)
        QFAIL("not exactly one timer runs");
    (splash->*handlers[timer - 1])();
}

void advance(Window2 *splash, int ticks) {
    // The timer is looked up anew for each tick, since a handler may pass the sequence to another
    // one. The splash must outlive all the ticks asked for.
    for (int n = 0; n < ticks; ++n)
        tick(splash, runningTimer(splash));
}

SequenceRun runWholeSequence(const QList<QPair<int, int>> &keep) {
    SequenceRun run;
    // Turns null when a tick deletes the window, which the loop and the reads after the tick
    // depend on.
    QPointer<Window2> splash = freshSplash();
    PictureAtHide lastOnCanvas1;
    canvasOf(splash, 1)->installEventFilter(&lastOnCanvas1);
    // The limit of 2 * 1026 = 2052 steps ends the run even if the splash never closes.
    while (splash && splash->isOpen() && run.steps.size() < 2 * lastTick) {
        const PictureRef before1 = canvasOf(splash, 1)->backdrop();
        const PictureRef before2 = canvasOf(splash, 2)->backdrop();
        if (splash->vilken == 0 && before1)
            run.canvas1EmptyBeforeSecondPicture = false;
        Step step;
        // Read before the tick so that the last step still has a value when its tick deletes the
        // window.
        step.canvas2Visible = canvasOf(splash, 2)->isVisibleTo(splash);
        step.timer = runningTimer(splash);
        tick(splash, step.timer);
        // Once the window is gone, canvas 1's last picture comes from the hide filter, while
        // canvas 2 counts as unchanged.
        const PictureRef after1 = splash ? canvasOf(splash, 1)->backdrop() : lastOnCanvas1.picture;
        const PictureRef after2 = splash ? canvasOf(splash, 2)->backdrop() : before2;
        // A tick that changes both canvases gives 1 + 2 = 3.
        step.drawnOn = (after1 != before1 ? 1 : 0) + (after2 != before2 ? 2 : 0);
        if (splash) {
            step.canvas2Visible = canvasOf(splash, 2)->isVisibleTo(splash);
            step.i = splash->i;
        }
        // A running total since freshSplash cleared the record, not the plays of this tick alone.
        step.breakwindowPlays = recorded().playsOf(breakwindow()->number());
        run.steps << step;
        for (const auto &[tickNumber, canvas] : keep) {
            // The step is already appended, so ticks count from 1 here.
            if (tickNumber == run.steps.size())
                run.pictures.insert(tickNumber, canvas == 1 ? after1 : after2);
        }
    }
    run.splashOpenAtEnd = Window::findOpen(QStringLiteral("Window2")) != nullptr;
    run.mainShownAtEnd = mainWindowShown();
    return run;
}
