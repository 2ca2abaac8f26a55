// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window1.h"

#include "app/app.h"
#include "cardplaces.h"
#include "cards/carddraw.h"
#include "cards/resources.h"
#include "clock/theclock.h"

#include "platform/canvas.h"
#include "platform/random.h"
#include "platform/system.h"

// The two commands whose buttons nobody reaches.

// The instant deal: all twenty-one faces at once, without the deal timer or its sound. It
// leaves `placecardint`, the buttons and every control's visibility as they are.
void Window1::PushButton1_Action() {
    Random random;
    showCardBack(control<Canvas>(QStringLiteral("packe")), App::instance().cardbackint);
    clearCards();
    tredje = 0;
    for (int i = 0; i < placeCount; ++i) {
        const int n = drawUntakenCard(random, taget);
        kort[i] = n;
        taget[n] = true;
        showCardFace(rad(i), n);
        yieldToFramework();
    }
}

void Window1::PushButton3_Action() { theclock::instance()->Show(); }
