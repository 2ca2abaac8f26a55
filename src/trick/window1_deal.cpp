// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window1.h"

#include "app/app.h"
#include "cardplaces.h"
#include "cards/carddraw.h"
#include "cards/resources.h"
#include "rowbuttons.h"

#include "platform/canvas.h"
#include "platform/random.h"
#include "platform/system.h"
#include "platform/timer.h"

// "Go!": back to the state before a deal, then the deal timer deals one card a tick.
void Window1::PushButton2_Action() {
    // A reveal still sliding would show its deck image again over the new deal, and the next
    // reveal would then show the chosen card before its animation.
    control<Timer>(QStringLiteral("Timer2"))->setMode(Timer::Off);
    // Off while the loops below let the framework work, or a tick of the old deal would put a
    // face on a place just turned to its back; switched on anew at the end, the timer counts its
    // first period from there.
    control<Timer>(QStringLiteral("Timer1"))->setMode(Timer::Off);

    for (int i = 0; i < placeCount; ++i) {
        Canvas *place = rad(i);
        showCardBack(place, App::instance().cardbackint);
        place->setVisible(true);
        yieldToFramework();
    }
    control<Canvas>(QStringLiteral("packe"))->setBackdrop(back());
    clearCards();
    tredje = 0;
    placecardint = 0;
    setRowButtonsEnabled(this, false);
    control<Canvas>(QStringLiteral("fakepacke"))->setVisible(false);
    control<Canvas>(QStringLiteral("packe"))->setVisible(false);
    control<Timer>(QStringLiteral("Timer1"))->setMode(Timer::Multiple);
}

void Window1::clearCards() {
    for (int i = 0; i < placeCount; ++i) {
        kort[i] = 0;
        kortmix[i] = 0;
        yieldToFramework();
    }
    for (bool &taken : taget) {
        taken = false;
        yieldToFramework();
    }
}

void Window1::Timer1_Action() {
    Random random;
    if (placecardint == placeCount) {
        control<Timer>(QStringLiteral("Timer1"))->setMode(Timer::Off);
        setRowButtonsEnabled(this, true);
        return;
    }

    const int i = placecardint;
    placecardint = i + 1;
    // "Go!" left at most 21 cards taken, so the draw always finds a free one.
    const int card = drawUntakenCard(random, taget);
    present(s1(), "s1").Play();
    kort[i] = card;
    taget[card] = true;
    showCardFace(rad(i), card);
}
