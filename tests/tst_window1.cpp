// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include "cards/resources.h"
#include "platform/canvas.h"
#include "platform/statictext.h"
#include "platform/timer.h"
#include "trick/window1.h"

#include <QPushButton>

using PictureAccessor = PictureRef (*)();
Q_DECLARE_METATYPE(PictureAccessor)

namespace {

int stackingOrder(const QWidget *control) {
    return int(control->parentWidget()->children().indexOf(control));
}

} // namespace

class TestWindow1 : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { closeIfOpen(QStringLiteral("Window1")); }

    void placePositions_data() {
        QTest::addColumn<int>("place");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("0: top of group 0") << 0 << QPoint(61, 81);
        QTest::newRow("6: bottom of group 0") << 6 << QPoint(115, 351);
        QTest::newRow("7: top of group 1") << 7 << QPoint(169, 81);
        QTest::newRow("10: middle of group 1") << 10 << QPoint(196, 216);
        QTest::newRow("13: bottom of group 1") << 13 << QPoint(223, 351);
        QTest::newRow("14: top of group 2") << 14 << QPoint(295, 81);
        QTest::newRow("15: group 2 steps 12") << 15 << QPoint(307, 126);
        QTest::newRow("19") << 19 << QPoint(355, 306);
        QTest::newRow("20: bottom of group 2") << 20 << QPoint(367, 351);
    }
    void placePositions() {
        QFETCH(int, place);
        QFETCH(QPoint, topLeft);
        Window1 *window = freshMainWindow(0, QStringLiteral("&cD6F9FF"));
        QCOMPARE(window->rad(place)->geometry(), QRect(topLeft, QSize(60, 80)));
    }

    void laterControlsLieInFront() {
        Window1 *window = freshMainWindow(0, QStringLiteral("&cD6F9FF"));
        for (int i = 1; i < 21; ++i)
            QVERIFY(stackingOrder(window->rad(i - 1)) < stackingOrder(window->rad(i)));
        const int packe = stackingOrder(window->control<Canvas>(QStringLiteral("packe")));
        const int fakepacke = stackingOrder(window->control<Canvas>(QStringLiteral("fakepacke")));
        QVERIFY(stackingOrder(window->rad(20)) < packe);
        QVERIFY(packe < fakepacke);
        QVERIFY(stackingOrder(window->control<QWidget>(QStringLiteral("GroupBox1"))) <
                stackingOrder(window->rad(0)));
        // The place below covers the lowest 35 pixels of the one above.
        QCOMPARE(window->rad(0)->geometry().intersected(window->rad(1)->geometry()).height(), 35);
    }

    void initialState() {
        Window1 *window = freshMainWindow(0, QStringLiteral("&cD6F9FF"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Quillmere"));
        QCOMPARE(window->content()->size(), QSize(651, 504));
        for (const char *row : {"row1", "row2", "row3"}) {
            auto *button = window->control<QPushButton>(QString::fromLatin1(row));
            QVERIFY(!button->isEnabled());
            QVERIFY(button->font().bold());
        }
        QVERIFY(window->control<QPushButton>(QStringLiteral("PushButton2"))->isEnabled());
        QCOMPARE(window->control<QPushButton>(QStringLiteral("PushButton2"))->text(), QStringLiteral("Go!"));
        for (const char *hidden : {"PushButton1", "PushButton3"}) {
            auto *button = window->control<QPushButton>(QString::fromLatin1(hidden));
            QVERIFY(!button->isVisible());
            QVERIFY(button->x() >= window->content()->width());
        }
        for (const char *deck : {"packe", "fakepacke"}) {
            auto *canvas = window->control<Canvas>(QString::fromLatin1(deck));
            QVERIFY(!canvas->isVisible());
            QCOMPARE(canvas->backdrop(), back());
        }
        QCOMPARE(window->control<Timer>(QStringLiteral("Timer1"))->mode(), int(Timer::Off));
        QCOMPARE(window->control<Timer>(QStringLiteral("Timer1"))->period(), 100);
        QCOMPARE(window->control<Timer>(QStringLiteral("Timer2"))->mode(), int(Timer::Off));
        QCOMPARE(window->control<Timer>(QStringLiteral("Timer2"))->period(), 10);
        // One card, one step of the reveal, per tick: a late tick never lands two at once.
        QVERIFY(!window->control<Timer>(QStringLiteral("Timer1"))->followsClock());
        QVERIFY(!window->control<Timer>(QStringLiteral("Timer2"))->followsClock());
        QCOMPARE(window->tredje, 0);
        QCOMPARE(window->placecardint, 0);
        QCOMPARE(window->kort, (std::array<int, 21>{}));
        QCOMPARE(window->taget, (std::array<bool, 53>{}));
        QCOMPARE(window->control<StaticText>(QStringLiteral("StaticText3"))->text(),
                 QStringLiteral("Quillmere 1.0"));
        QCOMPARE(window->control<StaticText>(QStringLiteral("StaticText1"))->text().size(), 150);
        QCOMPARE(window->backColor(), QColor(0xD6, 0xF9, 0xFF));
    }

    void settingsAtOpening_data() {
        QTest::addColumn<int>("cardback");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<PictureAccessor>("shown");
        QTest::addColumn<QColor>("background");
        QTest::newRow("first start") << 0 << "&cD6F9FF" << &back << QColor(0xD6, 0xF9, 0xFF);
        QTest::newRow("card3 on E3D3FF") << 2 << "&cE3D3FF" << &card3 << QColor(0xE3, 0xD3, 0xFF);
        QTest::newRow("index 3 keeps the design's back")
            << 3 << "&cFEDAFF" << &back << QColor(0xFE, 0xDA, 0xFF);
        QTest::newRow("black is no choice") << 1 << "&c000000" << &card2 << QColor(0xD6, 0xF9, 0xFF);
        QTest::newRow("empty colour") << 1 << "" << &card2 << QColor(0xD6, 0xF9, 0xFF);
    }
    void settingsAtOpening() {
        QFETCH(int, cardback);
        QFETCH(QString, colour);
        QFETCH(PictureAccessor, shown);
        QFETCH(QColor, background);
        Window1 *window = freshMainWindow(cardback, colour);
        for (int i = 0; i < 21; ++i)
            QCOMPARE(window->rad(i)->backdrop(), shown());
        QCOMPARE(window->control<Canvas>(QStringLiteral("packe"))->backdrop(), back());
        QCOMPARE(window->backColor(), background);
    }

    void getbackfromprefsOverFaces_data() {
        QTest::addColumn<int>("cardback");
        QTest::addColumn<PictureAccessor>("shown");
        QTest::newRow("0") << 0 << &back;
        QTest::newRow("2") << 2 << &card3;
        QTest::newRow("3 keeps faces, takes the colour") << 3 << PictureAccessor(nullptr);
    }
    void getbackfromprefsOverFaces() {
        QFETCH(int, cardback);
        QFETCH(PictureAccessor, shown);
        Window1 *window = freshMainWindow(0, QStringLiteral("&cD6F9FF"));
        for (int i = 0; i < 21; ++i) {
            window->kort[i] = i + 1;
            showCardFace(window->rad(i), i + 1);
        }
        App::instance().cardbackint = cardback;
        App::instance().backclr = QStringLiteral("&cF1FFD2");
        window->getbackfromprefs();
        for (int i = 0; i < 21; ++i)
            QCOMPARE(window->rad(i)->backdrop(), shown ? shown() : faceOf(i + 1));
        QCOMPARE(window->backColor(), QColor(0xF1, 0xFF, 0xD2));
        QCOMPARE(window->kort[4], 5);

        // A colour that is none of the six leaves the last one.
        App::instance().backclr = QStringLiteral("&c123456");
        window->getbackfromprefs();
        QCOMPARE(window->backColor(), QColor(0xF1, 0xFF, 0xD2));
    }
};

QUILLMERE_TEST_MAIN(TestWindow1)
#include "tst_window1.moc"
