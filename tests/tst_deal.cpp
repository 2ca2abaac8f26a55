// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"
#include "tricksupport.h"

#include "cards/resources.h"
#include "platform/canvas.h"
#include "platform/random.h"
#include "platform/timer.h"
#include "trick/cardplaces.h"
#include "trick/window1.h"

#include <QPushButton>
#include <QSet>
#include <QThread>
#include <QTimer>

using PictureAccessor = PictureRef (*)();
// Lets a function pointer be a column of test data. The rows hold the accessor rather than the
// picture, so the picture is fetched only when the test calls it.
Q_DECLARE_METATYPE(PictureAccessor)

namespace {

// What breaks the deal's rule between two ticks, or nothing: the places before `placecardint`
// show the faces of `kort`, `taget` marks exactly those cards, and the rest show the back.
QString dealBroken(const Window1 *window, const PictureRef &shownBack) {
    // The number of cards dealt so far, and so also the index of the next place to be filled.
    const int dealt = window->placecardint;
    QSet<int> cards;
    for (int i = 0; i < dealt; ++i) {
        const int card = window->kort[i];
        // The range is tested before the card serves as an argument to faceOf; the set catches a
        // card dealt twice.
        if (card < 1 || card > 52 || cards.contains(card))
            return QStringLiteral("place %1 holds card %2").arg(i).arg(card);
        cards.insert(card);
        if (window->rad(i)->backdrop() != faceOf(card))
            return QStringLiteral("place %1 does not show card %2").arg(i).arg(card);
    }
    // Starts at 0 although no card has that number: `cards` never holds 0, so a mark in slot 0 is
    // reported as well.
    for (int card = 0; card <= 52; ++card) {
        if (window->taget[card] != cards.contains(card))
            return QStringLiteral("card %1 is marked %2").arg(card).arg(window->taget[card]);
    }
    for (int i = dealt; i < placeCount; ++i) {
        // In `kort`, 0 stands for a place without a card.
        if (window->kort[i] != 0 || window->rad(i)->backdrop() != shownBack)
            return QStringLiteral("place %1, not dealt yet, holds card %2 or no back")
                .arg(i)
                .arg(window->kort[i]);
    }
    return {};
}

// The timers run on their own while it lives.
class RealTimers {
public:
    // An object rather than two calls, because a failed check returns from the test at once; the
    // destructor still hands the timers back to the other tests, which tick by hand.
    RealTimers() { Timer::setHandDrivenForTesting(false); }
    ~RealTimers() { Timer::setHandDrivenForTesting(true); }
    RealTimers(const RealTimers &) = delete;
    RealTimers &operator=(const RealTimers &) = delete;
};

} // namespace

// The tests share the process-wide timer mode and random source. Apart from the one on real
// timers, nothing moves on here until a test calls Timer1_Action or Timer2_Action.
class TestDeal : public QObject {
    Q_OBJECT
private slots:
    // The tests tick the deal and the reveal themselves.
    void initTestCase() { Timer::setHandDrivenForTesting(true); }

    void cleanup() {
        // Also runs after a test that stopped halfway. A source set by a test may hold references
        // to that test's local variables, so it must not stay in place for the next one.
        Random::setSourceForTesting({});
        closeIfOpen(QStringLiteral("Window1"));
    }

    void wholeDeal_data() {
        QTest::addColumn<int>("cardback");
        QTest::addColumn<PictureAccessor>("backPicture");
        QTest::newRow("back") << 0 << &back;
        QTest::newRow("card2") << 1 << &card2;
        QTest::newRow("card3") << 2 << &card3;
    }
    void wholeDeal() {
        QFETCH(int, cardback);
        QFETCH(PictureAccessor, backPicture);
        Window1 *window = freshMainWindow(cardback);
        press(window, QStringLiteral("PushButton2"));
        QCOMPARE(timerMode(window, "Timer1"), int(Timer::Multiple));
        // Cleared after the press, so the sounds counted below come from the ticks alone.
        recorded().clear();

        for (int tick = 1; tick <= placeCount; ++tick) {
            window->Timer1_Action();
            QCOMPARE(window->placecardint, tick);
            const int card = window->kort[tick - 1];
            QVERIFY2(card >= 1 && card <= 52, qPrintable(QString::number(card)));
            QCOMPARE(window->rad(tick - 1)->backdrop(), faceOf(card));
            // The next place must be untouched, which shows that a tick deals one card and no
            // more. After the last place there is no next one to look at.
            if (tick < placeCount) {
                QCOMPARE(window->rad(tick)->backdrop(), backPicture());
                QCOMPARE(window->kort[tick], 0);
            }
            // The record is not cleared between ticks, so the count grows by exactly one each
            // time.
            QCOMPARE(recorded().playsOf(s1()->number()), tick);
            QCOMPARE(rowsEnabled(window), noRows);
        }

        // A set drops repeats, so its size equals the number of places only if all the cards
        // differ.
        const QSet<int> dealt(window->kort.begin(), window->kort.end());
        QCOMPARE(dealt.size(), placeCount);
        for (int card = 0; card <= 52; ++card)
            QCOMPARE(window->taget[card], dealt.contains(card));

        // The tick after the last card only ends the deal.
        QList<PictureRef> shown;
        for (int i = 0; i < placeCount; ++i)
            shown << window->rad(i)->backdrop();
        recorded().clear();
        window->Timer1_Action();
        QCOMPARE(recorded().sounds, QList<int>());
        for (int i = 0; i < placeCount; ++i)
            QCOMPARE(window->rad(i)->backdrop(), shown[i]);
        QCOMPARE(timerMode(window, "Timer1"), int(Timer::Off));
        QCOMPARE(rowsEnabled(window), allRows);
        QCOMPARE(window->placecardint, placeCount);
        QCOMPARE(window->tredje, 0);
        QVERIFY(window->control<QPushButton>(QStringLiteral("PushButton2"))->isEnabled());
    }

    void drawRejectsDealtCards() {
        // 52 first, then 52 again before 1, then 52 and 1 again before 2, then 3 to 20.
        QList<int> draws = {52, 52, 1, 52, 1, 2};
        for (int card = 3; card <= 20; ++card)
            draws << card;
        int drawn = 0;
        QSet<QPair<int, int>> bounds;
        // Records the range asked for with each draw. The spare values run from 21 to 52, which
        // the planned draws leave free except for 52.
        Random::setSourceForTesting([&](int lo, int hi) {
            bounds.insert({lo, hi});
            // Past the planned draws, cards that are still free, so a fault cannot hang the test.
            return drawn < draws.size() ? draws[drawn++] : 21 + drawn++ % 32;
        });
        Window1 *window = freshMainWindow();
        dealWhole(window);

        // Equality shows both that each refused card led to exactly one new draw and that the tick
        // ending the deal draws nothing.
        QCOMPARE(drawn, int(draws.size()));
        QCOMPARE(bounds, (QSet<QPair<int, int>>{{1, 52}}));
        // The places then hold 52, 1, 2, 3 and so on up to 20, so from place 2 on the card number
        // equals the index.
        CardRow expected{52, 1};
        for (int i = 2; i < placeCount; ++i)
            expected[i] = i;
        QCOMPARE(window->kort, expected);
        QVERIFY(!window->taget[0]);
    }

    void goDuringDeal() {
        Window1 *window = freshMainWindow(1);
        press(window, QStringLiteral("PushButton2"));
        // Stops after five of the 21 cards, so that there are faces, marks and a count for the
        // second press to clear.
        for (int tick = 0; tick < 5; ++tick)
            window->Timer1_Action();

        press(window, QStringLiteral("PushButton2"));
        for (int i = 0; i < placeCount; ++i)
            QCOMPARE(window->rad(i)->backdrop(), card2());
        QCOMPARE(window->kort, CardRow{});
        QCOMPARE(window->taget, TakenCards{});
        QCOMPARE(window->placecardint, 0);
        QCOMPARE(timerMode(window, "Timer1"), int(Timer::Multiple));

        // The restarted deal has to begin at place 0 again, not go on from place 5.
        window->Timer1_Action();
        QCOMPARE(window->rad(0)->backdrop(), faceOf(window->kort[0]));
        QCOMPARE(window->rad(1)->backdrop(), card2());
        QCOMPARE(rowsEnabled(window), noRows);
    }

    // On the platform's own timers, with each pass of "Go!"'s loops slowed down so that the
    // deal's period runs out many times within them: no tick of the old deal comes in between,
    // and after every tick the deal keeps its rule.
    void goDuringDealOnRealTimers() {
        // Comes before the window is made, so the deal's timer runs by itself from the press on.
        const RealTimers real;
        Window1 *window = freshMainWindow(2);
        auto *timer = window->control<Timer>(QStringLiteral("Timer1"));
        bool inGo = false;
        int ticks = 0;
        int ticksInGo = 0;
        QStringList broken;
        // After the window's own handler, which was bound first.
        connect(timer, &Timer::action, window, [&] {
            ++ticks;
            // The flag adds 1 for a tick that comes while the second press is still being handled,
            // and 0 otherwise.
            ticksInGo += inGo;
            if (const QString why = dealBroken(window, card3()); !why.isEmpty())
                broken << QStringLiteral("tick %1%2: %3").arg(ticks).arg(inGo ? " in Go!" : "", why);
        });
        // With an interval of 0, this timer fires whenever events are processed, and each firing
        // sleeps for 3 ms. It runs only during the second press, so the new deal itself is not
        // slowed down.
        QTimer slowPasses;
        slowPasses.setInterval(0);
        connect(&slowPasses, &QTimer::timeout, [] { QThread::msleep(3); });

        press(window, QStringLiteral("PushButton2"));
        QTRY_VERIFY(ticks >= 5);
        inGo = true;
        slowPasses.start();
        press(window, QStringLiteral("PushButton2"));
        slowPasses.stop();
        inGo = false;
        // Read once the press has returned, so the difference below counts the ticks of the new
        // deal alone.
        const int ticksBefore = ticks;
        QTRY_VERIFY_WITH_TIMEOUT(timerMode(window, "Timer1") == Timer::Off, 10000);

        QCOMPARE(broken, QStringList());
        QCOMPARE(ticksInGo, 0);
        // 21 ticks deal the cards and one more ends the deal. A larger number would mean that the
        // old deal had added ticks of its own.
        QCOMPARE(ticks - ticksBefore, placeCount + 1);
        QCOMPARE(rowsEnabled(window), allRows);
        QCOMPARE(window->placecardint, placeCount);
    }

    void goLaterInTheTrick_data() {
        // `answers` is the number of row presses, and `revealTicks` the reveal ticks before "Go!"
        // is pressed. The third answer starts the reveal, so the rows with fewer answers have no
        // ticks.
        QTest::addColumn<int>("answers");
        QTest::addColumn<int>("revealTicks");
        QTest::addColumn<int>("cardback");
        QTest::addColumn<PictureAccessor>("backPicture");
        QTest::newRow("after the deal") << 0 << 0 << 0 << &back;
        QTest::newRow("between answers") << 1 << 0 << 1 << &card2;
        QTest::newRow("after the second answer") << 2 << 0 << 2 << &card3;
        QTest::newRow("during the reveal") << 3 << 5 << 0 << &back;
        QTest::newRow("during the reveal's second phase") << 3 << 50 << 2 << &card3;
        QTest::newRow("after the reveal") << 3 << 200 << 1 << &card2;
    }
    void goLaterInTheTrick() {
        QFETCH(int, answers);
        QFETCH(int, revealTicks);
        QFETCH(int, cardback);
        QFETCH(PictureAccessor, backPicture);
        Window1 *window = freshMainWindow(cardback);
        dealWhole(window);
        // The reveal starts from place 0, the longest slide and drop.
        Random::setSourceForTesting([](int, int) { return 0; });
        for (int answer = 0; answer < answers; ++answer)
            press(window, QStringLiteral("row1"));
        // Taken away before the new deal: a source that gives the same number each time could
        // never offer the deal a second free card.
        Random::setSourceForTesting({});
        // Stops early once the reveal has ended. The row with 200 relies on this: the longest
        // reveal takes 77 ticks, so that row sees it through to the end.
        for (int tick = 0; tick < revealTicks && timerMode(window, "Timer2") != Timer::Off; ++tick)
            window->Timer2_Action();

        press(window, QStringLiteral("PushButton2"));
        for (int i = 0; i < placeCount; ++i) {
            QVERIFY(window->rad(i)->isVisible());
            QCOMPARE(window->rad(i)->backdrop(), backPicture());
        }
        // Unlike the places, this canvas goes back to the first back whichever one is chosen, so
        // back() is expected in each row.
        auto *packe = window->control<Canvas>(QStringLiteral("packe"));
        QVERIFY(!packe->isVisible());
        QCOMPARE(packe->backdrop(), back());
        QVERIFY(!window->control<Canvas>(QStringLiteral("fakepacke"))->isVisible());
        // The count of answers and the mixed row must be cleared as well, or the next trick would
        // start with what the broken-off one left.
        QCOMPARE(window->tredje, 0);
        QCOMPARE(window->kortmix, CardRow{});
        QCOMPARE(timerMode(window, "Timer2"), int(Timer::Off));
        QVERIFY(window->control<QPushButton>(QStringLiteral("PushButton2"))->isEnabled());

        // The rows stay disabled through all 21 dealing ticks, even though they had been enabled
        // in the trick before; only the tick after these enables them.
        for (int tick = 1; tick <= placeCount; ++tick) {
            window->Timer1_Action();
            QCOMPARE(rowsEnabled(window), noRows);
        }
        window->Timer1_Action();
        QCOMPARE(rowsEnabled(window), allRows);
        QVERIFY(!packe->isVisible());
    }

    void cardBackOutsideTheIndex() {
        // The card backs have the indexes 0 to 2, so 3 matches none of them.
        Window1 *window = freshMainWindow(3);
        dealWhole(window);
        for (const char *row : {"row1", "row2", "row3"})
            press(window, QString::fromLatin1(row));
        QList<PictureRef> faces;
        for (int i = 0; i < placeCount; ++i)
            faces << window->rad(i)->backdrop();
        // Makes sure that the table shows faces by now; otherwise finding the same pictures after
        // "Go!" would say nothing.
        QCOMPARE(faces[0], faceOf(window->kort[0]));

        press(window, QStringLiteral("PushButton2"));
        // With no back for the index, "Go!" leaves the old faces on the places.
        for (int i = 0; i < placeCount; ++i)
            QCOMPARE(window->rad(i)->backdrop(), faces[i]);
        QCOMPARE(window->control<Canvas>(QStringLiteral("packe"))->backdrop(), back());
        // The new deal still works: its first tick replaces the old face on place 0 with that of
        // the newly drawn card.
        window->Timer1_Action();
        QCOMPARE(window->rad(0)->backdrop(), faceOf(window->kort[0]));
    }
};

QUILLMERE_TEST_MAIN(TestDeal)
#include "tst_deal.moc"
