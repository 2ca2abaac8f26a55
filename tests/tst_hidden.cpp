// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dealtesting.h"
#include "testsupport.h"

#include "cards/resources.h"
#include "clock/theclock.h"
#include "platform/canvas.h"
#include "platform/timer.h"
#include "trick/window1.h"

#include <QApplication>
#include <QPushButton>

#include <set>

using PictureAccessor = PictureRef (*)();
// Makes the function pointer type known to Qt's meta-type system, which a test data column needs.
// The alias gives the macro a plain name to work with.
Q_DECLARE_METATYPE(PictureAccessor)

namespace {

// Nobody reaches these buttons, so the tests press them the way their signal would.
void pressStart(Window1 *window) { window->control<QPushButton>(QStringLiteral("PushButton1"))->click(); }
// click() works on a hidden button but does nothing on a disabled one, so these helpers rely on
// both buttons staying enabled.
void pressClock(Window1 *window) { window->control<QPushButton>(QStringLiteral("PushButton3"))->click(); }

// Qt's list of top-level widgets can also hold windows that exist but are closed or hidden, so
// only clocks that are both open and visible are counted.
QList<theclock *> openClocks() {
    QList<theclock *> clocks;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *clock = qobject_cast<theclock *>(widget); clock && clock->isOpen() && clock->isVisible())
            clocks << clock;
    return clocks;
}

// A failed QVERIFY returns from this helper only: the failure is recorded, but the calling test
// carries on.
void checkHiddenButtonsOutOfReach(Window1 *window) {
    for (const char *name : {"PushButton1", "PushButton3"}) {
        auto *button = window->control<QPushButton>(QString::fromLatin1(name));
        QVERIFY(button->isHidden());
        // Even if shown, the button would start at or beyond the right edge of the content area.
        QVERIFY(button->x() >= window->content()->width());
    }
}

} // namespace

// PushButton1 deals all 21 cards at once and PushButton3 opens the clock. GuardedDraws controls
// the random numbers, either by a seed or by a function from the draw's number to a card; the
// function form lets a test state the exact row it expects.
class TestHidden : public QObject {
    Q_OBJECT
private slots:
    // The log is shared by the tests, so it is emptied first; the checks for no sounds and for the
    // number of plays count from here.
    void init() { recorded().clear(); }
    void cleanup() {
        for (const char *name : {"theclock", "Window1"})
            if (Window *open = Window::findOpen(QString::fromLatin1(name)))
                open->Close();
        // The chosen card back belongs to the application and not to a window, so closing the
        // windows does not reset it for the next test.
        App::instance().cardbackint = 0;
    }

    void instantDealLaysOutTwentyOne_data() {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("placecardint");
        QTest::newRow("before any deal") << 1u << 0;
        QTest::newRow("in the middle of a deal") << 2u << 9;
        QTest::newRow("after a deal") << 3u << 21;
    }
    void instantDealLaysOutTwentyOne() {
        QFETCH(unsigned, seed);
        QFETCH(int, placecardint);
        Window1 *window = freshMainWindow(0);
        window->placecardint = placecardint;
        window->tredje = 2;
        // Leftovers of an earlier trick. With every card marked as taken, a deal that did not
        // clear the marks first would find no free card.
        window->kortmix.fill(17);
        window->taget.fill(true);
        GuardedDraws draws(seed);

        pressStart(window);

        std::set<int> cards;
        for (int i = 0; i < 21; ++i) {
            const int card = window->kort[i];
            QVERIFY(card >= 1 && card <= 52);
            QCOMPARE(window->rad(i)->backdrop(), faceOf(card));
            cards.insert(card);
        }
        // A set drops duplicates, so 21 entries mean 21 different cards.
        QCOMPARE(cards.size(), size_t(21));
        // Index 0 is no card, since cards run from 1 to 52, and its mark must end up false like
        // those of the cards not dealt.
        for (int card = 0; card <= 52; ++card)
            QCOMPARE(window->taget[card], cards.count(card) == 1);
        QCOMPARE(window->kortmix, CardRow{});
        QCOMPARE(window->tredje, 0);
        // The instant deal leaves the timed deal's position alone, whatever it was;
        // instantDealDuringATimedDeal depends on this.
        QCOMPARE(window->placecardint, placecardint);
        QVERIFY(draws.onlyWholeDeck());
        QVERIFY(recorded().sounds.isEmpty());
        QCOMPARE(window->control<Timer>(QStringLiteral("Timer1"))->mode(), int(Timer::Off));
        QCOMPARE(window->control<Timer>(QStringLiteral("Timer2"))->mode(), int(Timer::Off));
        checkHiddenButtonsOutOfReach(window);
    }

    void instantDealDrawsAgainWhileTaken() {
        Window1 *window = freshMainWindow(0);
        // Every number comes twice in a row, so each place after the first first draws the card
        // that the place before it took.
        GuardedDraws draws([](int draw) { return (draw / 2) % 52 + 1; });
        pressStart(window);
        CardRow expected{};
        for (int i = 0; i < 21; ++i)
            expected[i] = i + 1;
        QCOMPARE(window->kort, expected);

        // The second press clears the marks first, so the first press's last card may come again.
        pressStart(window);
        // With draws counted from 0, place 20 took card 21 at draw 40. Draw 41 gives 21 again, now
        // free, so the second row runs from 21 to 41.
        for (int i = 0; i < 21; ++i)
            expected[i] = i + 21;
        QCOMPARE(window->kort, expected);
    }

    void instantDealKeepsVisibilityAndButtons_data() {
        QTest::addColumn<int>("cardback");
        QTest::addColumn<PictureAccessor>("deckShows");
        QTest::newRow("back") << 0 << &back;
        QTest::newRow("card2") << 1 << &card2;
        QTest::newRow("card3") << 2 << &card3;
        // The null accessor stands for a deck picture that must not change; the test then expects
        // the face of card 30 that it set itself.
        QTest::newRow("3 keeps the revealed card") << 3 << PictureAccessor(nullptr);
    }
    void instantDealKeepsVisibilityAndButtons() {
        QFETCH(int, cardback);
        QFETCH(PictureAccessor, deckShows);
        Window1 *window = freshMainWindow(0);
        // The state a finished reveal leaves: one place hidden, the deck showing the chosen card.
        auto *packe = window->control<Canvas>(QStringLiteral("packe"));
        packe->setBackdrop(faceOf(30));
        packe->setVisible(true);
        window->rad(12)->setVisible(false);
        window->control<QPushButton>(QStringLiteral("row2"))->setEnabled(true);
        App::instance().cardbackint = cardback;
        GuardedDraws draws(4);

        pressStart(window);

        // isHidden reports the widget's own hidden flag. Place 12 was hidden by hand and must stay
        // so, while the other 20 stay shown.
        for (int i = 0; i < 21; ++i)
            QCOMPARE(window->rad(i)->isHidden(), i == 12);
        QVERIFY(!packe->isHidden());
        QCOMPARE(packe->backdrop(), deckShows ? deckShows() : faceOf(30));
        QVERIFY(window->control<Canvas>(QStringLiteral("fakepacke"))->isHidden());
        QVERIFY(!window->control<QPushButton>(QStringLiteral("row1"))->isEnabled());
        // row2 was enabled by hand and row1 and row3 were not, so both directions are covered: the
        // deal neither disables a row button nor enables one.
        QVERIFY(window->control<QPushButton>(QStringLiteral("row2"))->isEnabled());
        QVERIFY(!window->control<QPushButton>(QStringLiteral("row3"))->isEnabled());
        QVERIFY(window->control<QPushButton>(QStringLiteral("PushButton2"))->isEnabled());
        checkHiddenButtonsOutOfReach(window);
    }

    void instantDealDuringATimedDeal() {
        Window1 *window = freshMainWindow(0);
        QTest::mouseClick(window->control<QPushButton>(QStringLiteral("PushButton2")), Qt::LeftButton);
        // Calling the timer's handler directly deals one card per call without waiting for real
        // time. Five calls fill places 0 to 4 and leave placecardint at 5.
        for (int tick = 0; tick < 5; ++tick)
            window->Timer1_Action();
        pressStart(window);
        const CardRow laidOut = window->kort;
        QCOMPARE(window->placecardint, 5);
        QCOMPARE(window->control<Timer>(QStringLiteral("Timer1"))->mode(), int(Timer::Multiple));

        // The timed deal goes on from place 5, never with a card flagged since "Start".
        std::set<int> taken(laidOut.begin(), laidOut.end());
        for (int place = 5; place < 21; ++place) {
            window->Timer1_Action();
            const int dealt = window->kort[place];
            // The set starts with the 21 cards laid out by the press, so insert reports false for
            // one of those as well as for a card dealt twice by the timer.
            QVERIFY2(taken.insert(dealt).second, qPrintable(QString::number(dealt)));
            QCOMPARE(window->rad(place)->backdrop(), faceOf(dealt));
        }
        for (int place = 0; place < 5; ++place)
            QCOMPARE(window->kort[place], laidOut[place]);
        // All 21 places are filled by now. This extra call deals no card but ends the deal, which
        // enables the row buttons.
        window->Timer1_Action();
        QVERIFY(window->control<QPushButton>(QStringLiteral("row1"))->isEnabled());
        // The press cleared the marks of the first five timed cards and set 21 of its own; the 16
        // cards dealt afterwards bring the count to 37. Sound 168 belongs to the timed cards
        // alone, so it is heard 5 + 16 times and not for the press.
        QCOMPARE(int(std::count(window->taget.begin(), window->taget.end(), true)), 21 + 16);
        QCOMPARE(recorded().playsOf(168), 5 + 16);
    }

    void clockTwiceLeavesOneWindow() {
        Window1 *window = freshMainWindow(2);
        GuardedDraws draws(8);
        pressClock(window);
        QCOMPARE(openClocks().size(), 1);
        theclock *clock = openClocks().constFirst();
        QTest::mouseClick(clock->control<QPushButton>(QStringLiteral("PushButton1")), Qt::LeftButton);
        // Copies taken after the click in the clock, so that the second press can be shown to keep
        // the same window and its cards rather than start it afresh.
        const auto kort = clock->kort;
        const auto taget = clock->taget;

        pressClock(window);
        QCOMPARE(openClocks(), QList<theclock *>{clock});
        QCOMPARE(clock->kort, kort);
        QCOMPARE(clock->taget, taget);
        checkHiddenButtonsOutOfReach(window);

        // Once closed, the next press builds a new clock from its design.
        clock->Close();
        QVERIFY(openClocks().isEmpty());
        pressClock(window);
        QCOMPARE(openClocks().size(), 1);
        // From here on the old pointer is only compared and never followed, as its window has been
        // closed.
        QVERIFY(openClocks().constFirst() != clock);
        QCOMPARE(openClocks().constFirst()->taget, TakenCards{});
        QCOMPARE(openClocks().constFirst()->rad(12)->backdrop(), back());
    }
};

QUILLMERE_TEST_MAIN(TestHidden)
#include "tst_hidden.moc"
