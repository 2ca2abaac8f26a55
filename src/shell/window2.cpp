// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window2.h"

#include "cards/resources.h"
#include "trick/window1.h"

#include "platform/canvas.h"
#include "platform/designer.h"
#include "platform/timer.h"

Window2::Window2() : Window(QStringLiteral("Window2")) {}

Window2 *Window2::instance() { return implicitInstance<Window2>(QStringLiteral("Window2")); }

void Window2::onLayout() {
    WindowDesign design;
    design.title = QStringLiteral("Untitled");
    design.width = 690;
    design.height = 470;
    design.hasBackColor = true;
    design.backColor = Qt::black;
    design.frame = 4;
    design.placement = 2;
    applyDesign(design);
}

void Window2::onCreateControls() {
    addCanvas(this, QStringLiteral("Canvas1"), -1, QRect(49, 104, splashWidth, splashHeight));

    // The sequence keeps to the clock: on a busy machine the steps of late ticks still run, so
    // it ends on time. Each step only sets a new backdrop, which the canvas paints once a frame.
    Timer *fadeIn = addTimer(QStringLiteral("Timer1"));
    fadeIn->setFollowsClock(true);
    fadeIn->setPeriod(fadeInStepMs);
    fadeIn->setMode(Timer::Multiple);
    connect(fadeIn, &Timer::action, this, &Window2::Timer1_Action);

    Timer *hold = addTimer(QStringLiteral("Timer2"));
    hold->setFollowsClock(true);
    hold->setPeriod(holdMs);
    connect(hold, &Timer::action, this, &Window2::Timer2_Action);

    Timer *fadeOut = addTimer(QStringLiteral("Timer3"));
    fadeOut->setFollowsClock(true);
    fadeOut->setPeriod(fadeOutStepMs);
    connect(fadeOut, &Timer::action, this, &Window2::Timer3_Action);

    addCanvas(this, QStringLiteral("Canvas2"), -1, QRect(58, 167, makerWidth, makerHeight));

    // A control opens once every control is made; the event loop has not turned yet, so this
    // comes before the first tick.
    Canvas1_Open();
}

void Window2::Canvas1_Open() { i = -255; }

void Window2::Timer1_Action() {
    if (i < 1) {
        ++i;
    } else {
        if (vilken == 0)
            present(breakwindow(), "breakwindow").Play();
        control<Timer>(QStringLiteral("Timer1"))->setMode(Timer::Off);
        control<Timer>(QStringLiteral("Timer2"))->setMode(Timer::Single);
    }
    drawCurrentPicture();
}

void Window2::Timer2_Action() {
    control<Timer>(QStringLiteral("Timer3"))->setMode(Timer::Multiple);
    control<Timer>(QStringLiteral("Timer2"))->setMode(Timer::Off);
    i = 0;
}

void Window2::Timer3_Action() {
    --i;
    drawCurrentPicture();
    if (i == -255) {
        control<Timer>(QStringLiteral("Timer3"))->setMode(Timer::Off);
        ++vilken;
        control<Timer>(QStringLiteral("Timer1"))->setMode(Timer::Multiple);
        control<Canvas>(QStringLiteral("Canvas2"))->setVisible(false);
    }
    if (vilken == 2) {
        // Closing ends the timers too, so the fade-in just set running never ticks.
        Close();
        Window1::instance()->Show();
    }
}

// Each step starts again from the picture as loaded, so the brightness is absolute and no
// rounding builds up from one step to the next.
void Window2::drawCurrentPicture() {
    const double offset = i;
    const bool first = vilken == 0;
    const Picture &loaded = first ? present(vurorodadov(), "vurorodadov") : present(splash(), "splash");
    control<Canvas>(first ? QStringLiteral("Canvas2") : QStringLiteral("Canvas1"))
        ->setBackdrop(loaded.changeBrightnessLinear(offset, offset, offset));
}

bool Window2::onMouseDown(int, int) {
    // The main window lets the event loop run while it opens: the sequence must not go on (and
    // play its sound) meanwhile.
    for (const QString &name : {QStringLiteral("Timer1"), QStringLiteral("Timer2"), QStringLiteral("Timer3")})
        control<Timer>(name)->setMode(Timer::Off);
    Window1::instance()->Show();
    Close();
    return false;
}
