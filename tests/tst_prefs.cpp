// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "prefsdriver.h"
#include "testsupport.h"

#include "cards/colourliterals.h"
#include "cards/resources.h"
#include "platform/canvas.h"
#include "platform/rectangle.h"
#include "shell/prefs.h"
#include "trick/window1.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using PictureAccessor = PictureRef (*)();
Q_DECLARE_METATYPE(PictureAccessor)

namespace {

/// The middle, in window coordinates, of what a control draws over its background.
qreal drawnMiddle(QWidget *control) {
    // Takes the top left pixel as the background and widens left and right over every pixel that
    // differs, so the control must leave that corner unpainted. Marks in columns 3 to 15 of a
    // control at x 100 give 109. If nothing differs, left stays at the width and right at -1,
    // which yields the control's own middle.
    const QImage drawn = control->grab().toImage();
    int left = drawn.width(), right = -1;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != drawn.pixel(0, 0)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return control->x() + (left + right) / 2.0;
}

} // namespace

// Each test opens its own Preferences window with a chosen card back and colour, then reads the
// selections back from the radio buttons. cleanup() closes every window in between, so no choice
// carries over from one test to the next.
class TestPrefs : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { closeAllWindows(); }

    void design() {
        Prefs *prefs = openPrefs(0, QStringLiteral("&cD6F9FF"));
        QCOMPARE(prefs->windowTitle(), QStringLiteral("Preferences"));
        QCOMPARE(prefs->content()->size(), QSize(516, 270));
        // Equal limits mean the user cannot resize the window.
        QCOMPARE(prefs->minimumSize(), prefs->maximumSize());
        QVERIFY(prefs->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(prefs->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!prefs->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!prefs->content()->autoFillBackground());
        QCOMPARE(prefs->menuBar(), nullptr);
        QVERIFY(prefs->isVisible());

        using Control = QPair<QString, int>;
        // Qt lists children in the order they were added and paints later siblings over earlier
        // ones. The group boxes therefore have to come first, or they would cover the controls
        // placed on them. An index of -1 marks a control that belongs to no array.
        QList<Control> made;
        for (const QObject *child : prefs->content()->children())
            made << Control(child->objectName(), Window::controlIndex(child));
        QList<Control> order = {
            {"GroupBox1", -1}, {"GroupBox2", -1}, {"Canvas1", -1}, {"Canvas2", -1}, {"Canvas3", -1}};
        // Arrays are made whole, one after another: three of cardrb, then six each of rec and
        // backrb. With the five controls before and the two buttons after, that makes 22 children.
        for (const char *array : {"cardrb", "rec", "backrb"}) {
            for (int i = 0; i < (qstrcmp(array, "cardrb") == 0 ? 3 : 6); ++i)
                order << Control(QString::fromLatin1(array), i);
        }
        order << Control("PushButton1", -1) << Control("PushButton2", -1);
        QCOMPARE(made, order);

        QCOMPARE(prefs->control<QGroupBox>(QStringLiteral("GroupBox1"))->title(),
                 QStringLiteral("Card Back"));
        QCOMPARE(prefs->control<QGroupBox>(QStringLiteral("GroupBox2"))->title(),
                 QStringLiteral("Backround"));
        QCOMPARE(prefs->control<QPushButton>(QStringLiteral("PushButton1"))->text(), QStringLiteral("Save"));
        QCOMPARE(prefs->control<QPushButton>(QStringLiteral("PushButton2"))->text(),
                 QStringLiteral("Cancel"));
        // In the order of the cardrb indices; the canvas names count from 1, so index 0 goes with
        // Canvas1.
        const PictureAccessor backs[] = {&back, &card2, &card3};
        for (int k = 0; k < 3; ++k) {
            auto *picture = prefs->control<Canvas>(QStringLiteral("Canvas%1").arg(k + 1));
            QCOMPARE(picture->backdrop(), backs[k]());
            auto *button = prefs->control<QRadioButton>(cardrb, k);
            QVERIFY(button->text().isEmpty());
            // Compares what is visible, since a radio button without text need not draw its circle
            // in the middle of its own area. One pixel of rounding is allowed.
            QVERIFY(qAbs(drawnMiddle(button) - drawnMiddle(picture)) <= 1);
        }
        for (int i = 0; i < 6; ++i) {
            auto *swatch = prefs->control<Rectangle>(QStringLiteral("rec"), i);
            const QColor fill = colourFromLiteral(QString::fromLatin1(backgroundColours[i]));
            const QImage drawn = swatch->grab().toImage();
            QCOMPARE(drawn.size(), QSize(60, 60));
            // Together with the inside points this pins the border to one pixel: (0, 0) is black
            // while (1, 1) already has the fill, and likewise 59 against 58 on the far side.
            for (const QPoint edge : {QPoint(0, 0), QPoint(59, 30), QPoint(30, 59), QPoint(0, 59)})
                QCOMPARE(drawn.pixelColor(edge), QColor(Qt::black));
            for (const QPoint inside : {QPoint(1, 1), QPoint(30, 30), QPoint(58, 58)})
                QCOMPARE(drawn.pixelColor(inside), fill);
            auto *button = prefs->control<QRadioButton>(backrb, i);
            QVERIFY(button->text().isEmpty());
            // QRectF keeps the half pixels that QRect::center() drops: for x 10 and width 60 it
            // gives 40, where QRect gives 39.
            QVERIFY(qAbs(QRectF(button->geometry()).center().x() - QRectF(swatch->geometry()).center().x()) <=
                    1);
        }
    }

    // The last two columns list the selected indices, and an empty list means that no button is
    // on. Card back and colour are matched separately: index 3 selects no card, yet its colour
    // still selects button 1.
    void openingSelections_data() {
        QTest::addColumn<int>("cardback");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QList<int>>("cards");
        QTest::addColumn<QList<int>>("colours");
        QTest::newRow("card3 on white") << 2 << "&cFFFFFF" << QList<int>{2} << QList<int>{4};
        QTest::newRow("first start") << 0 << "&cD6F9FF" << QList<int>{0} << QList<int>{0};
        QTest::newRow("last colour") << 1 << "&cE3D3FF" << QList<int>{1} << QList<int>{5};
        QTest::newRow("colour of none") << 1 << "&c123456" << QList<int>{1} << QList<int>{};
        QTest::newRow("empty colour") << 0 << "" << QList<int>{0} << QList<int>{};
        QTest::newRow("index 3") << 3 << "&cFEDAFF" << QList<int>{} << QList<int>{1};
        QTest::newRow("index -1") << -1 << "&cBCFFC1" << QList<int>{} << QList<int>{3};
    }
    void openingSelections() {
        QFETCH(int, cardback);
        QFETCH(QString, colour);
        QFETCH(QList<int>, cards);
        QFETCH(QList<int>, colours);
        Prefs *prefs = openPrefs(cardback, colour);
        // Comparing whole lists also catches two buttons of one group being on together.
        QCOMPARE(selected(prefs, cardrb), cards);
        QCOMPARE(selected(prefs, backrb), colours);
    }

    void preferencesTwiceKeepsOneWindow() {
        Window1 *window = mainWindowShowingFaces(0, QStringLiteral("&cD6F9FF"));
        Prefs *first = openFromMainWindow(window);
        // Changes both choices without saving, so a window rebuilt by the second opening would
        // show 0 and 0 again.
        choose(first, 2, 3);
        QCOMPARE(openFromMainWindow(window), first);
        // Counts visible windows by title, which finds a duplicate even if the driver returned the
        // first window. Each match adds 1.
        int shown = 0;
        for (const QWidget *top : QApplication::topLevelWidgets())
            shown += top->isVisible() && top->windowTitle() == QStringLiteral("Preferences");
        QCOMPARE(shown, 1);
        QCOMPARE(selected(first, cardrb), QList<int>{2});
        QCOMPARE(selected(first, backrb), QList<int>{3});
        // Choosing without saving must leave the program's card back at the 0 it started with.
        QCOMPARE(App::instance().cardbackint, 0);
        QVERIFY(showsFaces(window));
    }

    // Eleven rows: the three pictures, the six swatches and both group boxes, none of which may
    // act as a label for the button near it.
    void onlyRadioButtonsSelect_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        for (int k = 1; k <= 3; ++k)
            QTest::addRow("Canvas%d", k) << QStringLiteral("Canvas%1").arg(k) << -1;
        for (int i = 0; i < 6; ++i)
            QTest::addRow("rec(%d)", i) << QStringLiteral("rec") << i;
        QTest::newRow("GroupBox1") << QStringLiteral("GroupBox1") << -1;
        QTest::newRow("GroupBox2") << QStringLiteral("GroupBox2") << -1;
    }
    void onlyRadioButtonsSelect() {
        QFETCH(QString, name);
        QFETCH(int, index);
        // Nothing selected at first, so any selection would show.
        Prefs *prefs = openPrefs(5, QStringLiteral("&c123456"));
        click(prefs, name, index);
        QCOMPARE(selected(prefs, cardrb), QList<int>{});
        QCOMPARE(selected(prefs, backrb), QList<int>{});
    }

    // All nine radio buttons share one parent, where Qt by default lets only one be on. This fails
    // if the two arrays are not kept in separate groups, because choosing a card would then clear
    // the colour.
    void radioGroupsAreIndependent() {
        Prefs *prefs = openPrefs(0, QStringLiteral("&cD6F9FF"));
        click(prefs, cardrb, 2);
        QCOMPARE(selected(prefs, cardrb), QList<int>{2});
        QCOMPARE(selected(prefs, backrb), QList<int>{0});
        click(prefs, backrb, 4);
        QCOMPARE(selected(prefs, cardrb), QList<int>{2});
        QCOMPARE(selected(prefs, backrb), QList<int>{4});
        // Changes both groups again from a state where neither is at its opening choice.
        choose(prefs, 0, 5);
        QCOMPARE(selected(prefs, cardrb), QList<int>{0});
        QCOMPARE(selected(prefs, backrb), QList<int>{5});
    }
};

QUILLMERE_TEST_MAIN(TestPrefs)
#include "tst_prefs.moc"
