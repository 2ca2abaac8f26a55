// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dealtesting.h"
#include "testsupport.h"

#include "cards/resources.h"
#include "clock/theclock.h"
#include "platform/canvas.h"

#include <QPushButton>

#include <set>

namespace {

// An open clock must go first: its `taget` still marks the cards of earlier presses, and a test
// would go on from them.
theclock *freshClock() {
    if (Window *open = Window::findOpen(QStringLiteral("theclock")))
        open->Close();
    return theclock::instance();
}

void press(theclock *clock) {
    QTest::mouseClick(clock->control<QPushButton>(QStringLiteral("PushButton1")), Qt::LeftButton);
}

// The cards that the latest press shows, after checking that each place shows the face of the
// card its `kort` names and that no card is shown twice.
std::set<int> shownCards(theclock *clock) {
    std::set<int> cards;
    for (int k = 0; k < 13; ++k) {
        const int card = clock->kort[k];
        // The range is tested before the face is looked up, so faceOf is asked only for numbers
        // from 1 to 52. An empty set stands for any failure, and the caller notices it by the
        // size.
        if (card < 1 || card > 52 || clock->rad(k)->backdrop() != faceOf(card))
            return {};
        cards.insert(card);
    }
    // A set keeps a repeated card once, so thirteen places with one repeat leave twelve cards and
    // count as a failure.
    return cards.size() == 13 ? cards : std::set<int>{};
}

std::set<int> wholeDeck() {
    std::set<int> cards;
    for (int card = 1; card <= 52; ++card)
        cards.insert(card);
    return cards;
}

} // namespace

// Each test opens its own clock through freshClock. The window and the chosen card back outlive a
// test that stops early, so cleanup, which Qt Test runs after every test and row, puts both back.
class TestClock : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        if (Window *open = Window::findOpen(QStringLiteral("theclock")))
            open->Close();
        App::instance().cardbackint = 0;
    }

    void design() {
        theclock *clock = freshClock();
        QCOMPARE(clock->windowTitle(), QStringLiteral("Untitled"));
        QCOMPARE(clock->content()->size(), QSize(755, 528));
        QVERIFY(!clock->content()->autoFillBackground());
        QCOMPARE(clock->menuBar(), nullptr);
        QVERIFY(clock->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(clock->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!clock->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(clock->isVisible());
        auto *button = clock->control<QPushButton>(QStringLiteral("PushButton1"));
        QCOMPARE(button->text(), QStringLiteral("Untitled"));
        QVERIFY(button->isEnabled());
    }

    void controls_data() {
        // `order` is the place among the content's children and `index` the place in the `rad`
        // array, which is the hour less one; 12 is the centre. The deck and the button stand alone
        // and have index -1.
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("frame");
        const QString rad = QStringLiteral("rad");
        QTest::newRow("hour 12") << 0 << rad << 11 << QRect(285, 14, 60, 80);
        QTest::newRow("hour 6") << 1 << rad << 5 << QRect(285, 415, 60, 80);
        QTest::newRow("hour 3") << 2 << rad << 2 << QRect(511, 206, 60, 80);
        QTest::newRow("hour 9") << 3 << rad << 8 << QRect(80, 206, 60, 80);
        QTest::newRow("hour 1") << 4 << rad << 0 << QRect(368, 39, 60, 80);
        QTest::newRow("hour 2") << 5 << rad << 1 << QRect(452, 98, 60, 80);
        QTest::newRow("hour 4") << 6 << rad << 3 << QRect(452, 304, 60, 80);
        QTest::newRow("hour 5") << 7 << rad << 4 << QRect(368, 375, 60, 80);
        QTest::newRow("hour 7") << 8 << rad << 6 << QRect(201, 375, 60, 80);
        QTest::newRow("hour 8") << 9 << rad << 7 << QRect(120, 304, 60, 80);
        QTest::newRow("hour 10") << 10 << rad << 9 << QRect(120, 98, 60, 80);
        QTest::newRow("hour 11") << 11 << rad << 10 << QRect(192, 39, 60, 80);
        QTest::newRow("deck") << 12 << QStringLiteral("deck") << -1 << QRect(619, 14, 60, 80);
        QTest::newRow("button") << 13 << QStringLiteral("PushButton1") << -1 << QRect(625, 138, 80, 20);
        QTest::newRow("centre") << 14 << rad << 12 << QRect(285, 206, 60, 80);
    }
    void controls() {
        QFETCH(int, order);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QRect, frame);
        theclock *clock = freshClock();
        auto *made = clock->control<QWidget>(name, index);
        QCOMPARE(made->geometry(), frame);
        // isVisible() also requires the window itself to be shown, so this covers more than the
        // control's own flag.
        QVERIFY(made->isVisible());
        // Controls lie in front of those made before them, so their order is the creation order.
        QCOMPARE(clock->content()->children().indexOf(made), order);
        // Thirteen places, the deck and the button. Any further child object would fail this
        // check, and one made earlier would shift the orders too.
        QCOMPARE(clock->content()->children().size(), 15);
    }

    void showsFirstBackWhateverChosen_data() {
        QTest::addColumn<int>("cardback");
        QTest::newRow("back") << 0;
        QTest::newRow("card2") << 1;
        QTest::newRow("card3") << 2;
    }
    void showsFirstBackWhateverChosen() {
        QFETCH(int, cardback);
        // Set before the window opens, so that the clock would have the chance to pick up the
        // other back.
        App::instance().cardbackint = cardback;
        theclock *clock = freshClock();
        for (int k = 0; k < 13; ++k)
            QCOMPARE(clock->rad(k)->backdrop(), back());
        QCOMPARE(clock->control<Canvas>(QStringLiteral("deck"))->backdrop(), back());
    }

    void everyFourPressesDealTheDeck_data() {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("decks");
        QTest::newRow("first four presses, seed 1") << 1u << 1;
        QTest::newRow("first four presses, seed 2007") << 2007u << 1;
        QTest::newRow("presses after the fourth, seed 21") << 21u << 3;
        QTest::newRow("presses after the fourth, seed 52") << 52u << 3;
    }
    void everyFourPressesDealTheDeck() {
        QFETCH(unsigned, seed);
        QFETCH(int, decks);
        GuardedDraws draws(seed);
        theclock *clock = freshClock();
        // Once four presses have dealt every card, the next press starts a fresh deck.
        for (int deck = 0; deck < decks; ++deck) {
            // Starts empty for each deck, so a card may come again in the next deck but not within
            // this one.
            std::set<int> dealt;
            for (int p = 1; p <= 4; ++p) {
                // The cards still free before this press. Before the fourth press these are 52 -
                // 39 = 13, exactly as many as there are places, so that press must show them all.
                std::set<int> leftBefore = wholeDeck();
                for (int card : dealt)
                    leftBefore.erase(card);
                press(clock);
                const std::set<int> shown = shownCards(clock);
                QCOMPARE(shown.size(), size_t(13));
                // insert() reports false for a card already in the set, which would mean that an
                // earlier press of this deck had shown it.
                for (int card : shown)
                    QVERIFY2(dealt.insert(card).second, "a card came twice in one deck");
                // After the fourth press all 52 marks must still stand. The clock therefore has to
                // clear them at the start of the fifth press, not at the end of the fourth.
                for (int card = 1; card <= 52; ++card)
                    QCOMPARE(clock->taget[card], dealt.count(card) == 1);
                if (p == 4)
                    QCOMPARE(shown, leftBefore);
            }
            QCOMPARE(dealt, wholeDeck());
        }
        // Card numbers begin at 1, so slot 0 belongs to no card and must stay unmarked through all
        // the decks.
        QVERIFY(!clock->taget[0]);
        QVERIFY(draws.onlyWholeDeck());
        QVERIFY(clock->control<QPushButton>(QStringLiteral("PushButton1"))->isEnabled());
        QCOMPARE(clock->control<Canvas>(QStringLiteral("deck"))->backdrop(), back());
    }

    void reopenedWindowStartsClear() {
        GuardedDraws draws(5);
        theclock *first = freshClock();
        // Two presses take 26 cards, so anything carried over into the next window would show.
        press(first);
        press(first);
        first->Close();
        QCOMPARE(Window::findOpen(QStringLiteral("theclock")), nullptr);

        theclock *second = theclock::instance();
        QVERIFY(second != first);
        QCOMPARE(second->taget, TakenCards{});
        QCOMPARE(second->kort, (std::array<int, 13>{}));
        for (int k = 0; k < 13; ++k)
            QCOMPARE(second->rad(k)->backdrop(), back());
        press(second);
        // One press from a full deck leaves 52 - 13 = 39. Had the first window's 26 cards still
        // been marked, only 13 would be left.
        QCOMPARE(untakenCount(second->taget), 39);
    }
};

QUILLMERE_TEST_MAIN(TestClock)
#include "tst_clock.moc"
