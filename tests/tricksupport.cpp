// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tricksupport.h"

#include "app/app.h"
#include "cards/resources.h"
#include "platform/canvas.h"
#include "platform/timer.h"
#include "trick/cardplaces.h"
#include "trick/window1.h"

#include <QPushButton>
#include <QTest>

#include <algorithm>

void press(Window1 *window, const QString &button) {
    QTest::mouseClick(window->control<QPushButton>(button), Qt::LeftButton);
}

void dealWhole(Window1 *window) {
    press(window, QStringLiteral("PushButton2"));
    // Runs one tick more than there are places: with 21 places, the first 21 calls each lay a card
    // and the twenty-second ends the deal, which is what enables the rows.
    for (int tick = 0; tick <= placeCount; ++tick)
        window->Timer1_Action();
}

int placeOf(const Window1 *window, int card) {
    const auto found = std::find(window->kort.begin(), window->kort.end(), card);
    return found == window->kort.end() ? -1 : int(found - window->kort.begin());
}

QString rowHolding(const Window1 *window, int card) {
    // placeOf counts from 0 and gives -1 for a card that is not on the table, and that value goes
    // on to groupOf unchecked, so `card` has to be in `kort`.
    return QStringLiteral("row%1").arg(groupOf(placeOf(window, card)) + 1);
}

QList<bool> rowsEnabled(const Window1 *window) {
    QList<bool> enabled;
    for (const char *row : {"row1", "row2", "row3"})
        enabled << window->control<QPushButton>(QString::fromLatin1(row))->isEnabled();
    return enabled;
}

int timerMode(const Window1 *window, const char *timer) {
    return window->control<Timer>(QString::fromLatin1(timer))->mode();
}

int tickRevealToEnd(Window1 *window) {
    // The longest reveal takes 77 ticks; far more means it would never stop.
    constexpr int tickLimit = 200;
    Timer *timer = window->control<Timer>(QStringLiteral("Timer2"));
    for (int ticks = 1; ticks <= tickLimit; ++ticks) {
        window->Timer2_Action();
        // The mode is read after the handler has run, so the tick that stops the timer is counted
        // too: a timer that goes off in the 77th call gives 77.
        if (timer->mode() == Timer::Off)
            return ticks;
    }
    return -1;
}
