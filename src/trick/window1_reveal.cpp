// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window1.h"

#include "app/app.h"
#include "cardplaces.h"
#include "cards/resources.h"
#include "gathering.h"
#include "rowbuttons.h"

#include "platform/canvas.h"
#include "platform/random.h"
#include "platform/system.h"
#include "platform/timer.h"

namespace {

// Where three truthful answers bring the chosen card: the middle of the middle group.
constexpr int revealedPlace = 10;
// The lowest place of the first group, whose height the revealed card comes down to.
constexpr int lowestPlace = groupSize - 1;
// The card back slides right until it passes this Left; then the revealed card moves down.
constexpr int slideEnd = 550;
constexpr int revealStep = 10;

} // namespace

void Window1::row1_Action() { blandakort(1); }
void Window1::row2_Action() { blandakort(2); }
void Window1::row3_Action() { blandakort(3); }

void Window1::blandakort(int row) {
    gather(kort, row, kortmix, yieldToFramework);
    dealBack(kortmix, kort);
    laggutigen();
}

void Window1::laggutigen() {
    Random random;
    placecardint = 0;
    for (int i = 0; i < placeCount; ++i) {
        showCardFace(rad(i), kort[i]);
        yieldToFramework();
    }
    if (tredje != 2) {
        ++tredje;
        return;
    }

    present(c2(), "c2").Play();
    Canvas *packe = control<Canvas>(QStringLiteral("packe"));
    packe->setBackdrop(rad(revealedPlace)->backdrop());
    const int x = random.InRange(0, placeCount - 1);
    Canvas *fakepacke = control<Canvas>(QStringLiteral("fakepacke"));
    Canvas *vanishing = rad(x);
    fakepacke->move(vanishing->x(), fakepacke->y());
    fakepacke->move(fakepacke->x(), vanishing->y());
    vanishing->setVisible(false);
    packe->move(packe->x(), vanishing->y());
    showCardBack(fakepacke, App::instance().cardbackint);
    fakepacke->setVisible(true);
    control<Timer>(QStringLiteral("Timer2"))->setMode(Timer::Multiple);
    setRowButtonsEnabled(this, false);
    for (int i = 0; i < placeCount; ++i) {
        showCardBack(rad(i), App::instance().cardbackint);
        yieldToFramework();
    }
}

// One step of the reveal: the card back slides right, then the revealed card comes down.
void Window1::Timer2_Action() {
    Canvas *fakepacke = control<Canvas>(QStringLiteral("fakepacke"));
    if (fakepacke->x() <= slideEnd) {
        fakepacke->move(fakepacke->x() + revealStep, fakepacke->y());
        return;
    }
    Canvas *packe = control<Canvas>(QStringLiteral("packe"));
    packe->setVisible(true);
    fakepacke->setVisible(false);
    if (rad(lowestPlace)->y() <= packe->y())
        control<Timer>(QStringLiteral("Timer2"))->setMode(Timer::Off);
    else
        packe->move(packe->x(), packe->y() + revealStep);
}
