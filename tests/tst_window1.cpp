// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include "cards/resources.h"
#include "platform/canvas.h"
#include "platform/statictext.h"
#include "platform/timer.h"
#include "trick/window1.h"

#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using PictureAccessor = PictureRef (*)();
// Qt Test keeps column values by their meta-type, so the function pointer type has to be declared
// before addColumn and QFETCH can use it. Rows hold the accessor and not its picture, which is
// fetched when a test calls it.
Q_DECLARE_METATYPE(PictureAccessor)

namespace {

// Qt appends a new child to its parent's list and paints siblings in list order, so a greater
// result lies further in front. The control must have a parent widget, as the pointer is used
// unchecked. Results compare only between children of the same parent.
int stackingOrder(const QWidget *control) {
    return int(control->parentWidget()->children().indexOf(control));
}

} // namespace

// Each test builds its main window with freshMainWindow, from a card back index and a colour
// string, then reads controls by their design name and, for the rad places, an index. The tables
// state the expected layout as literals, so a changed position, caption or creation order in the
// window fails here until the table is changed too.
class TestWindow1 : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, failed ones too, so a window
    // left by one row doesn't stay open into the next.
    void cleanup() { closeIfOpen(QStringLiteral("Window1")); }

    // Place i is row position i % 7 of group i / 7. Tops step by 45, lefts by 9 in groups 0 and 1.
    // Place 10 is position 3 of group 1: left 169 + 3 * 9 = 196, top 81 + 3 * 45 = 216.
    void placePositions_data() {
        QTest::addColumn<int>("place");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("0: top of group 0") << 0 << QPoint(61, 81);
        QTest::newRow("6: bottom of group 0") << 6 << QPoint(115, 351);
        QTest::newRow("7: top of group 1") << 7 << QPoint(169, 81);
        QTest::newRow("10: middle of group 1") << 10 << QPoint(196, 216);
        QTest::newRow("13: bottom of group 1") << 13 << QPoint(223, 351);
        QTest::newRow("14: top of group 2") << 14 << QPoint(295, 81);
        // The third group is spread wider: 295 + 12 = 307 here, where a step of 9 would give 304.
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

    // Every control of the design in creation order: `order` is its place in the stacking order
    // (-1 for a timer, which is not drawn), `values` the design's own words for its state.
    void controls_data() {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("name");
        // -1 marks a control that stands alone; the rad places use 0 to 20.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("frame");
        // A null caption means that the text is not compared.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("textSize");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("period");
        const QString button = QStringLiteral("QPushButton");
        const QString canvas = QStringLiteral("Canvas");
        const QString label = QStringLiteral("StaticText");
        const QString timer = QStringLiteral("Timer");
        const QStringList none;
        const QStringList bold{QStringLiteral("bold")};
        const QStringList invisible{QStringLiteral("invisible")};
        const QStringList boldDisabled{QStringLiteral("bold"), QStringLiteral("disabled")};
        // Row names count from 1 and include the timers, while the order counts from 0 and leaves
        // them out. The two therefore drift apart: 27 row3 has order 26, 29 PushButton2 has 27
        // after the first timer, and 31 fakepacke has 28 after the second.
        QTest::newRow("1 GroupBox1") << 0 << "GroupBox1" << -1 << "QGroupBox" << QRect(9, 2, 634, 60) << ""
                                     << 0 << none << 0;
        // The places by their rule: tops by row position, lefts by group and row position.
        const int tops[] = {81, 126, 171, 216, 261, 306, 351};
        const int lefts[3][7] = {{61, 70, 79, 88, 97, 106, 115},
                                 {169, 178, 187, 196, 205, 214, 223},
                                 {295, 307, 319, 331, 343, 355, 367}};
        for (int g = 0; g < 3; ++g) {
            for (int j = 0; j < 7; ++j) {
                // For g = 2 and j = 5 this gives i = 19, so the row is named "21 rad(19)", has
                // order 20 and expects its corner at (355, 306), the same point that
                // placePositions_data states for place 19.
                const int i = 7 * g + j;
                QTest::addRow("%d rad(%d)", i + 2, i)
                    << 1 + i << "rad" << i << canvas << QRect(lefts[g][j], tops[j], 60, 80) << QString() << 0
                    << none << 0;
            }
        }
        QTest::newRow("23 packe") << 22 << "packe" << -1 << canvas << QRect(537, 345, 60, 80) << QString()
                                  << 0 << invisible << 0;
        // Left 729 lies beyond the content's width of 651, so this button would be out of sight
        // even if it were shown. PushButton3 is placed the same way.
        QTest::newRow("24 PushButton1") << 23 << "PushButton1" << -1 << button << QRect(729, -3, 80, 20)
                                        << "Start" << 0 << invisible << 0;
        QTest::newRow("25 row1") << 24 << "row1" << -1 << button << QRect(112, 464, 80, 20) << "Row 1" << 0
                                 << boldDisabled << 0;
        QTest::newRow("26 row2") << 25 << "row2" << -1 << button << QRect(226, 464, 80, 20) << "Row 2" << 0
                                 << boldDisabled << 0;
        QTest::newRow("27 row3") << 26 << "row3" << -1 << button << QRect(370, 464, 80, 20) << "Row 3" << 0
                                 << boldDisabled << 0;
        // Only the name, the kind and the period count for a timer; controls() returns before it
        // reads the other columns.
        QTest::newRow("28 Timer1") << -1 << "Timer1" << -1 << timer << QRect() << QString() << 0 << none
                                   << 100;
        QTest::newRow("29 PushButton2")
            << 27 << "PushButton2" << -1 << button << QRect(527, 464, 80, 19) << "Go!" << 0 << none << 0;
        QTest::newRow("30 Timer2") << -1 << "Timer2" << -1 << timer << QRect() << QString() << 0 << none
                                   << 10;
        QTest::newRow("31 fakepacke") << 28 << "fakepacke" << -1 << canvas << QRect(16, 351, 60, 80)
                                      << QString() << 0 << invisible << 0;
        QTest::newRow("32 StaticText1")
            << 29 << "StaticText1" << -1 << label << QRect(16, 29, 411, 28)
            << "Pick a card, dont tell me which. But tell me in which row i can find the card, do it two "
               "more "
               "times and i will guess what card you are thinking about!"
            << 10 << QStringList{QStringLiteral("bold"), QStringLiteral("multi-line")} << 0;
        QTest::newRow("33 PushButton3") << 30 << "PushButton3" << -1 << button << QRect(729, 42, 80, 20)
                                        << "clock" << 0 << invisible << 0;
        QTest::newRow("34 PushButton4")
            << 31 << "PushButton4" << -1 << button << QRect(460, 10, 68, 20) << "Donate" << 10 << bold << 0;
        QTest::newRow("35 PushButton5") << 32 << "PushButton5" << -1 << button << QRect(551, 10, 80, 20)
                                        << "Preferences" << 10 << none << 0;
        // The credits' wording is the maker's own: see creditsNameTheMakerAndTheYear.
        QTest::newRow("36 StaticText2")
            << 33 << "StaticText2" << -1 << label << QRect(460, 37, 171, 20) << QString() << 10 << bold << 0;
        QTest::newRow("37 StaticText3") << 34 << "StaticText3" << -1 << label << QRect(16, 8, 143, 20)
                                        << "Quillmere 1.0" << 14 << bold << 0;
    }
    // Checks run from the general to the particular: class first, then what all widgets share,
    // then what the kind adds. Timers, the group box and canvases return early, so only buttons
    // and labels reach the font checks at the end.
    void controls() {
        QFETCH(int, order);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, kind);
        QFETCH(QRect, frame);
        QFETCH(QString, caption);
        QFETCH(int, textSize);
        QFETCH(QStringList, values);
        QFETCH(int, period);
        Window1 *window = freshMainWindow(0, QStringLiteral("&cD6F9FF"));
        // Asked for as a plain QObject, so that one lookup serves timers and widgets alike.
        QObject *made = window->control<QObject>(name, index);
        QCOMPARE(QString::fromLatin1(made->metaObject()->className()), kind);
        if (auto *timer = qobject_cast<Timer *>(made)) {
            QCOMPARE(timer->period(), period);
            QCOMPARE(timer->mode(), int(Timer::Off));
            return;
        }
        auto *control = qobject_cast<QWidget *>(made);
        QCOMPARE(control->geometry(), frame);
        // isHidden() tells the control's own state, whereas isVisible() would also be false if a
        // parent were not shown.
        QCOMPARE(!control->isHidden(), !values.contains(QStringLiteral("invisible")));
        QCOMPARE(control->isEnabled(), !values.contains(QStringLiteral("disabled")));
        // Controls lie in front of those made before them, so their order is the creation order.
        QCOMPARE(window->content()->children().indexOf(control), order);
        // 37 rows less the two timers. A helper object or layout added as a child of the content
        // would break this count, and could shift the order above.
        QCOMPARE(window->content()->children().size(), 35);

        if (auto *box = qobject_cast<QGroupBox *>(made)) {
            QCOMPARE(box->title(), caption);
            return;
        }
        // The window was opened with card back 0, so the hidden packe and fakepacke show the same
        // back as the 21 places.
        if (auto *place = qobject_cast<Canvas *>(made)) {
            QCOMPARE(place->backdrop(), back());
            return;
        }
        if (auto *pushButton = qobject_cast<QPushButton *>(made)) {
            QCOMPARE(pushButton->text(), caption);
            // Inside a dialog Qt lets Enter press a default or auto-default button, so both
            // properties have to be off.
            QVERIFY(!pushButton->isDefault());
            QVERIFY(!pushButton->autoDefault());
        }
        if (auto *text = qobject_cast<StaticText *>(made)) {
            // isNull() and not isEmpty(): a row that gives "" would still be compared. StaticText2
            // is the label that has a null caption.
            if (!caption.isNull())
                QCOMPARE(text->text(), caption);
            QCOMPARE(text->wordWrap(), values.contains(QStringLiteral("multi-line")));
            QVERIFY(text->alignment().testFlag(Qt::AlignLeft));
            QCOMPARE(text->palette().color(QPalette::WindowText), QColor(Qt::black));
        }
        // The system font, at the design's size where it gives one; labels may narrow it to fit.
        QFont system = QApplication::font(control);
        // Size 0 keeps the system font's own size, whether that is set in points or in pixels.
        if (textSize > 0)
            system.setPixelSize(textSize);
        QCOMPARE(control->font().family(), system.family());
        // A QFont reports -1 for the unit it was not set in, so comparing both sizes checks the
        // unit as well. With a text size of 10 the pixel size must be 10 and the point size -1.
        QCOMPARE(control->font().pixelSize(), system.pixelSize());
        QCOMPARE(control->font().pointSizeF(), system.pointSizeF());
        // Weight comes from the design alone, so a bold system font would not make a plain control
        // pass.
        QCOMPARE(control->font().bold(), values.contains(QStringLiteral("bold")));
    }

    // Looks for fragments, so the wording around them may change. The label must stay on one line,
    // as word wrap is off.
    void creditsNameTheMakerAndTheYear() {
        Window1 *window = freshMainWindow(0, QStringLiteral("&cD6F9FF"));
        auto *credits = window->control<StaticText>(QStringLiteral("StaticText2"));
        QVERIFY2(credits->text().contains(QStringLiteral("Freeware"), Qt::CaseInsensitive),
                 qPrintable(credits->text()));
        QVERIFY2(credits->text().contains(QStringLiteral("Vennaro")), qPrintable(credits->text()));
        QVERIFY2(credits->text().contains(QStringLiteral("2007")), qPrintable(credits->text()));
        QVERIFY(!credits->wordWrap());
    }

    // The places overlap, so a wrong order would hide the wrong part of a card: place 0 spans 81
    // to 161 downwards and place 1 starts at 126, which leaves 35 shared pixels. Comparing
    // neighbours is enough to order all 21 places, and the checks after the loop put GroupBox1
    // behind them and packe, then fakepacke, in front.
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
            // Compares with the content's real width, so widening the window to where these
            // buttons lie would fail here.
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
        // The window's own state must start blank, with both numbers at 0 and kort and taget equal
        // to default values.
        QCOMPARE(window->tredje, 0);
        QCOMPARE(window->placecardint, 0);
        QCOMPARE(window->kort, CardRow{});
        QCOMPARE(window->taget, TakenCards{});
        QCOMPARE(window->control<StaticText>(QStringLiteral("StaticText3"))->text(),
                 QStringLiteral("Quillmere 1.0"));
        // The length guards the instruction text against a lost space where the literal is split
        // over several lines.
        QCOMPARE(window->control<StaticText>(QStringLiteral("StaticText1"))->text().size(), 150);
        QCOMPARE(window->backColor(), QColor(0xD6, 0xF9, 0xFF));
    }

    // Index 0 shows back(), 1 card2() and 2 card3(). The index and the colour are judged
    // separately: index 3 has no picture of its own, yet its row still expects the colour FEDAFF
    // to be taken.
    void settingsAtOpening_data() {
        QTest::addColumn<int>("cardback");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<PictureAccessor>("shown");
        QTest::addColumn<QColor>("background");
        QTest::newRow("first start") << 0 << "&cD6F9FF" << &back << QColor(0xD6, 0xF9, 0xFF);
        QTest::newRow("card3 on E3D3FF") << 2 << "&cE3D3FF" << &card3 << QColor(0xE3, 0xD3, 0xFF);
        QTest::newRow("index 3 keeps the design's back")
            << 3 << "&cFEDAFF" << &back << QColor(0xFE, 0xDA, 0xFF);
        // A colour that is not accepted leaves the opening colour D6F9FF, while the card back of
        // the same row still applies.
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
        // The chosen back goes to the places only. With index 2 they show card3(), but packe keeps
        // back().
        QCOMPARE(window->control<Canvas>(QStringLiteral("packe"))->backdrop(), back());
        QCOMPARE(window->backColor(), background);
    }

    void getbackfromprefsOverFaces_data() {
        QTest::addColumn<int>("cardback");
        QTest::addColumn<PictureAccessor>("shown");
        QTest::newRow("0") << 0 << &back;
        QTest::newRow("2") << 2 << &card3;
        // A null accessor stands for "the faces stay", since no single picture could describe 21
        // different ones.
        QTest::newRow("3 keeps faces, takes the colour") << 3 << PictureAccessor(nullptr);
    }
    void getbackfromprefsOverFaces() {
        QFETCH(int, cardback);
        QFETCH(PictureAccessor, shown);
        Window1 *window = freshMainWindow(0, QStringLiteral("&cD6F9FF"));
        // Gives each place a different face, 1 to 21, and records the same number in kort, so that
        // a picture left alone can be told from one that was replaced.
        for (int i = 0; i < 21; ++i) {
            window->kort[i] = i + 1;
            showCardFace(window->rad(i), i + 1);
        }
        // Changes the application's values while the window is open; getbackfromprefs() then has
        // to carry them over to the places and the background.
        App::instance().cardbackint = cardback;
        App::instance().backclr = QStringLiteral("&cF1FFD2");
        window->getbackfromprefs();
        for (int i = 0; i < 21; ++i)
            QCOMPARE(window->rad(i)->backdrop(), shown ? shown() : faceOf(i + 1));
        QCOMPARE(window->backColor(), QColor(0xF1, 0xFF, 0xD2));
        // Covering a face with a back changes the picture only: place 4 still holds card 5.
        QCOMPARE(window->kort[4], 5);

        // A colour that is none of the six leaves the last one.
        App::instance().backclr = QStringLiteral("&c123456");
        // The fallback is the colour in force, F1FFD2, and not the D6F9FF that the window opened
        // with.
        window->getbackfromprefs();
        QCOMPARE(window->backColor(), QColor(0xF1, 0xFF, 0xD2));
    }

    // Its close box, clicked while the loop lets the framework work (as it is during Preferences'
    // Save): the window stays closed, and no new main window is built for the colour.
    void getbackfromprefsAfterTheWindowClosed() {
        // QPointer turns null if the window is deleted, so the checks below can tell a closed
        // window from a destroyed one.
        QPointer<Window1> window = freshMainWindow(0, QStringLiteral("&cD6F9FF"));
        App::instance().backclr = QStringLiteral("&cF1FFD2");
        // A zero timer fires only once events are processed, so the close happens inside
        // getbackfromprefs() and not before it. If that call stopped processing events, the window
        // would still be open and the isOpen() check would fail.
        QTimer::singleShot(0, window, [window] { window->close(); });
        window->getbackfromprefs();
        QVERIFY(window);
        QVERIFY(!window->isOpen());
        QCOMPARE(Window::findOpen(QStringLiteral("Window1")), nullptr);
    }
};

QUILLMERE_TEST_MAIN(TestWindow1)
#include "tst_window1.moc"
