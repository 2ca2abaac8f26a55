// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"
#include "tricksupport.h"

#include "platform/canvas.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "shell/resources.h"
#include "trick/cardplaces.h"
#include "trick/gathering.h"
#include "trick/window1.h"

#include <algorithm>

using PictureAccessor = PictureRef (*)();
// Lets the rows below name the expected picture by its accessor; a null one means that the places
// keep their faces.
Q_DECLARE_METATYPE(PictureAccessor)

namespace {

// Takes the row by value, so sorting it leaves the window's own cards in place.
CardRow sorted(CardRow cards) {
    std::sort(cards.begin(), cards.end());
    return cards;
}

// Answers three times, the third with the reveal's random place forced to x.
void answerThrice(Window1 *window, const QStringList &rows, int x) {
    // The first two answers run before the source is replaced, so the list records only what the
    // third one draws.
    press(window, rows[0]);
    press(window, rows[1]);
    QList<QPair<int, int>> draws;
    Random::setSourceForTesting([&](int lo, int hi) {
        draws << qMakePair(lo, hi);
        // The range is recorded but not applied, so the caller must pass an x from 0 to 20.
        return x;
    });
    press(window, rows[2]);
    // The source refers to locals of this function, so it is removed before the check, which may
    // return early.
    Random::setSourceForTesting({});
    // The third answer must draw exactly once, over the 21 places.
    QCOMPARE(draws, (QList<QPair<int, int>>{{0, 20}}));
}

} // namespace

// The tests deal 21 cards, answer with the row buttons and follow the cards through gathering,
// dealing and the reveal. The window's kort row says which card lies where, while the backdrops
// say what is shown, and the two are checked apart. With the timers driven by hand, a reveal moves
// only when a test ticks it.
class TestReveal : public QObject {
    Q_OBJECT
private slots:
    // The tests tick the deal and the reveal themselves.
    void initTestCase() { Timer::setHandDrivenForTesting(true); }

    // Puts the random source and the other test hooks back before the window closes, so nothing
    // set by one row reaches the next.
    void cleanup() {
        Random::setSourceForTesting({});
        installTestSeams();
        closeIfOpen(QStringLiteral("Window1"));
    }

    void truthfulAnswersBringTheCardToTheMiddle_data() {
        QTest::addColumn<int>("start");
        for (int place = 0; place < placeCount; ++place)
            QTest::addRow("from place %d", place) << place;
    }
    void truthfulAnswersBringTheCardToTheMiddle() {
        QFETCH(int, start);
        Window1 *window = freshMainWindow();
        dealWhole(window);
        // Kept to show later that gathering and dealing moved the cards about without losing or
        // doubling one.
        const CardRow dealt = sorted(window->kort);
        const int chosen = window->kort[start];

        press(window, rowHolding(window, chosen));
        const int afterFirst = rowPositionOf(placeOf(window, chosen));
        // One truthful answer narrows the card to the middle three positions of a row, 2 to 4
        // counted from 0.
        QVERIFY2(afterFirst >= 2 && afterFirst <= 4, qPrintable(QString::number(afterFirst)));
        press(window, rowHolding(window, chosen));
        // The second answer leaves position 3, the middle of a row of seven: places 3, 7 + 3 and
        // 14 + 3. The third brings the card to the middle row, place 10.
        QVERIFY(QList<int>({3, 10, 17}).contains(placeOf(window, chosen)));
        press(window, rowHolding(window, chosen));

        QCOMPARE(placeOf(window, chosen), 10);
        QCOMPARE(window->control<Canvas>(QStringLiteral("packe"))->backdrop(), faceOf(chosen));
        QCOMPARE(sorted(window->kort), dealt);
        QCOMPARE(window->tredje, 2);
    }

    void workedExamples_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // The expected places fit a pile with the named row in the middle, dealt out round the
        // three rows. Place 0 in row 1 becomes pile position 7; 7 / 3 gives position 2, the
        // remainder 1 gives the second row, and 7 + 2 = 9.
        QTest::newRow("row 1 first: place 0 to 9") << QStringList{"row1"} << 0 << 9;
        QTest::newRow("row 3 first: place 14 to 9") << QStringList{"row3"} << 14 << 9;
        QTest::newRow("row 3 first: place 7 to 18") << QStringList{"row3"} << 7 << 18;
        QTest::newRow("row 2 keeps place 10") << QStringList{"row2", "row2", "row2"} << 10 << 10;
    }
    void workedExamples() {
        QFETCH(QStringList, answers);
        QFETCH(int, from);
        QFETCH(int, to);
        Window1 *window = freshMainWindow();
        dealWhole(window);
        const int card = window->kort[from];
        for (const QString &row : answers)
            press(window, row);
        QCOMPARE(placeOf(window, card), to);
    }

    // Here ticks counts the whole reveal and slides its first part, so x 10 needs 51 - 36 = 15
    // more ticks after the slide. The final height depends on the position in the row: 351 for an
    // even one, 356 for an odd one. Place 10 is position 3 of its row, hence 356.
    void reveal_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("slides");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("endTop");
        QTest::newRow("x 0: the longest") << 0 << 49 << 77 << 351;
        QTest::newRow("x 1: odd row position") << 1 << 49 << 73 << 356;
        QTest::newRow("x 6: already low") << 6 << 44 << 45 << 351;
        QTest::newRow("x 10: the chosen card's own place") << 10 << 36 << 51 << 356;
        QTest::newRow("x 13") << 13 << 33 << 34 << 351;
        QTest::newRow("x 15: third group") << 15 << 25 << 49 << 356;
        QTest::newRow("x 20: the shortest") << 20 << 19 << 20 << 351;
    }
    void reveal() {
        QFETCH(int, x);
        QFETCH(int, slides);
        QFETCH(int, ticks);
        QFETCH(int, endTop);
        Window1 *window = freshMainWindow();
        dealWhole(window);
        // Drops the sounds of the deal, so the count below covers the three answers only.
        recorded().clear();
        // Untruthful answers: the reveal shows whatever lies at place 10.
        answerThrice(window, {"row3", "row1", "row2"}, x);

        auto *packe = window->control<Canvas>(QStringLiteral("packe"));
        auto *fakepacke = window->control<Canvas>(QStringLiteral("fakepacke"));
        const QPoint start = placePosition(x);
        QCOMPARE(recorded().playsOf(c2()->number()), 1);
        QCOMPARE(packe->backdrop(), faceOf(window->kort[10]));
        QVERIFY(!packe->isVisible());
        // The chosen card waits, hidden, at its final column and at the height of place x, ready
        // to appear where the sliding back ends.
        QCOMPARE(packe->pos(), QPoint(537, start.y()));
        QCOMPARE(fakepacke->pos(), start);
        QVERIFY(fakepacke->isVisible());
        QCOMPARE(fakepacke->backdrop(), back());
        for (int i = 0; i < placeCount; ++i) {
            // Place x alone is hidden: the sliding card back starts exactly there and stands in
            // for it.
            QCOMPARE(window->rad(i)->isVisible(), i != x);
            QCOMPARE(window->rad(i)->backdrop(), back());
        }
        QCOMPARE(timerMode(window, "Timer2"), int(Timer::Multiple));
        QCOMPARE(rowsEnabled(window), noRows);
        QCOMPARE(window->placecardint, 0);

        // The card back slides right in steps of 10 until it has passed 550.
        for (int slide = 1; slide <= slides; ++slide) {
            window->Timer2_Action();
            QCOMPARE(fakepacke->pos(), start + QPoint(10 * slide, 0));
            QVERIFY(fakepacke->isVisible());
            QVERIFY(!packe->isVisible());
        }
        // The slide stops at the first step beyond 550, and steps of 10 cannot take it further
        // than 560.
        QVERIFY(fakepacke->x() > 550 && fakepacke->x() <= 560);
        QCOMPARE(tickRevealToEnd(window), ticks - slides);
        QVERIFY(packe->isVisible());
        QVERIFY(!fakepacke->isVisible());
        QCOMPARE(packe->pos(), QPoint(537, endTop));

        // Nothing answers until the next deal; place x stays hidden until "Go!".
        const CardRow kort = window->kort;
        press(window, QStringLiteral("row1"));
        QCOMPARE(window->kort, kort);
        QCOMPARE(window->tredje, 2);
        QVERIFY(!window->rad(x)->isVisible());
        press(window, QStringLiteral("PushButton2"));
        QVERIFY(window->rad(x)->isVisible());
    }

    void thirdAnswerShowsTheFacesFirst() {
        Window1 *window = freshMainWindow();
        dealWhole(window);
        press(window, QStringLiteral("row1"));
        press(window, QStringLiteral("row2"));
        QList<PictureRef> shownAtTheSound;
        // Looks at the places at the moment a sound plays, in the middle of the third answer,
        // which the test could not see from outside.
        Sound::setPlayObserver([&](const Sound &) {
            for (int i = 0; i < placeCount; ++i)
                shownAtTheSound << window->rad(i)->backdrop();
        });
        press(window, QStringLiteral("row3"));
        // A play adds one entry per place, so this size also proves that the answer played a
        // single sound.
        QCOMPARE(shownAtTheSound.size(), placeCount);
        for (int i = 0; i < placeCount; ++i) {
            QCOMPARE(shownAtTheSound[i], faceOf(window->kort[i]));
            QCOMPARE(window->rad(i)->backdrop(), back());
        }
    }

    void revealWithTheCardBack_data() {
        QTest::addColumn<int>("cardback");
        QTest::addColumn<PictureAccessor>("placesShow");
        QTest::addColumn<PictureAccessor>("fakepackeShows");
        QTest::newRow("card2") << 1 << &card2 << &card2;
        QTest::newRow("card3") << 2 << &card3 << &card3;
        // Index 3 has no picture, so nothing is set: the places keep their faces and the sliding
        // card back keeps card2 from the first trick.
        QTest::newRow("3 keeps the faces") << 3 << PictureAccessor(nullptr) << &card2;
        QTest::newRow("-1 keeps the faces") << -1 << PictureAccessor(nullptr) << &card2;
    }
    void revealWithTheCardBack() {
        QFETCH(int, cardback);
        QFETCH(PictureAccessor, placesShow);
        QFETCH(PictureAccessor, fakepackeShows);
        // A first trick with card2 leaves that picture on the sliding card back.
        Window1 *window = freshMainWindow(1);
        dealWhole(window);
        answerThrice(window, {"row1", "row1", "row1"}, 4);

        dealWhole(window);
        // Changed after the deal and before the answers, so the reveal must read the setting when
        // it needs it and not rely on what the deal found.
        App::instance().cardbackint = cardback;
        answerThrice(window, {"row2", "row3", "row1"}, 4);
        QCOMPARE(window->control<Canvas>(QStringLiteral("fakepacke"))->backdrop(), fakepackeShows());
        for (int i = 0; i < placeCount; ++i)
            QCOMPARE(window->rad(i)->backdrop(), placesShow ? placesShow() : faceOf(window->kort[i]));
    }

    void otherRowValueDealsThePileAgain_data() {
        QTest::addColumn<int>("row");
        QTest::newRow("0") << 0;
        QTest::newRow("4") << 4;
    }
    void otherRowValueDealsThePileAgain() {
        QFETCH(int, row);
        Window1 *window = freshMainWindow();
        dealWhole(window);
        press(window, QStringLiteral("row1"));
        // The pile as gathered by the first answer, which the call below must neither gather again
        // nor reorder.
        const CardRow pile = window->kortmix;
        // Emptied so that the cards found afterwards must have been dealt from the pile by this
        // call.
        window->kort.fill(0);

        window->blandakort(row);
        QCOMPARE(window->kortmix, pile);
        for (int place = 0; place < placeCount; ++place) {
            QCOMPARE(window->kort[place], pile[dealtPilePosition(place)]);
            QCOMPARE(window->rad(place)->backdrop(), faceOf(window->kort[place]));
        }
        // One press and one call with a row that does not exist leave the count at 2, so such a
        // call counts as an answer too.
        QCOMPARE(window->tredje, 2);
    }
};

QUILLMERE_TEST_MAIN(TestReveal)
#include "tst_reveal.moc"
