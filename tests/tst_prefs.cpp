// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include "platform/canvas.h"
#include "platform/rectangle.h"
#include "shell/colourliterals.h"
#include "shell/prefs.h"
#include "shell/resources.h"
#include "trick/window1.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <optional>

using PictureAccessor = PictureRef (*)();
Q_DECLARE_METATYPE(PictureAccessor)

namespace {

const QString cardrb = QStringLiteral("cardrb");
const QString backrb = QStringLiteral("backrb");

Prefs *openPrefs(int cardback, const QString &colour) {
    closeIfOpen(QStringLiteral("Prefs"));
    App::instance().cardbackint = cardback;
    App::instance().backclr = colour;
    return Prefs::instance();
}

/// A main window whose places show faces, so that a back put over them shows.
Window1 *mainWindowShowingFaces(int cardback, const QString &colour) {
    Window1 *window = freshMainWindow(cardback, colour);
    for (int i = 0; i < 21; ++i) {
        window->kort[i] = i + 1;
        showCardFace(window->rad(i), i + 1);
    }
    return window;
}

PictureRef faceOf(int card) {
    Canvas probe(nullptr);
    showCardFace(&probe, card);
    return probe.backdrop();
}

bool showsFaces(Window1 *window) {
    for (int i = 0; i < 21; ++i) {
        if (window->rad(i)->backdrop() != faceOf(i + 1))
            return false;
    }
    return true;
}

Prefs *openFromMainWindow(Window1 *window) {
    QTest::mouseClick(window->control<QPushButton>(QStringLiteral("PushButton5")), Qt::LeftButton);
    return qobject_cast<Prefs *>(Window::findOpen(QStringLiteral("Prefs")));
}

void click(Prefs *prefs, const QString &name, int index = -1) {
    QTest::mouseClick(prefs->control<QWidget>(name, index), Qt::LeftButton);
}

/// Clicks the radio buttons of card back `card` and colour `colour`; -1 leaves that group alone.
void choose(Prefs *prefs, int card, int colour) {
    if (card >= 0)
        click(prefs, cardrb, card);
    if (colour >= 0)
        click(prefs, backrb, colour);
}

/// Queues a click of the left button in the middle of a control, as the window system would.
void postClick(QWidget *control) {
    const QPointF middle = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(middle);
    QCoreApplication::postEvent(control, new QMouseEvent(QEvent::MouseButtonPress, middle, global,
                                                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(control, new QMouseEvent(QEvent::MouseButtonRelease, middle, global,
                                                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

/// The middle, in window coordinates, of what a control draws over its background.
qreal drawnMiddle(QWidget *control) {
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

/// The indices of the selected members of a radio array.
QList<int> selected(Prefs *prefs, const QString &array) {
    QList<int> indices;
    for (int i = 0; i < (array == cardrb ? 3 : 6); ++i) {
        if (prefs->control<QRadioButton>(array, i)->isChecked())
            indices << i;
    }
    return indices;
}

} // namespace

class TestPrefs : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { closeAllWindows(); }

    void design() {
        Prefs *prefs = openPrefs(0, QStringLiteral("&cD6F9FF"));
        QCOMPARE(prefs->windowTitle(), QStringLiteral("Preferences"));
        QCOMPARE(prefs->content()->size(), QSize(516, 270));
        QCOMPARE(prefs->minimumSize(), prefs->maximumSize());
        QVERIFY(prefs->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(prefs->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!prefs->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!prefs->content()->autoFillBackground());
        QCOMPARE(prefs->menuBar(), nullptr);
        QVERIFY(prefs->isVisible());

        using Control = QPair<QString, int>;
        QList<Control> made;
        for (const QObject *child : prefs->content()->children())
            made << Control(child->objectName(), Window::controlIndex(child));
        QList<Control> order = {
            {"GroupBox1", -1}, {"GroupBox2", -1}, {"Canvas1", -1}, {"Canvas2", -1}, {"Canvas3", -1}};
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
        const PictureAccessor backs[] = {&back, &card2, &card3};
        for (int k = 0; k < 3; ++k) {
            auto *picture = prefs->control<Canvas>(QStringLiteral("Canvas%1").arg(k + 1));
            QCOMPARE(picture->backdrop(), backs[k]());
            auto *button = prefs->control<QRadioButton>(cardrb, k);
            QVERIFY(button->text().isEmpty());
            QVERIFY(qAbs(drawnMiddle(button) - drawnMiddle(picture)) <= 1);
        }
        for (int i = 0; i < 6; ++i) {
            auto *swatch = prefs->control<Rectangle>(QStringLiteral("rec"), i);
            const QColor fill = colourFromLiteral(QString::fromLatin1(backgroundColours[i]));
            const QImage drawn = swatch->grab().toImage();
            QCOMPARE(drawn.size(), QSize(60, 60));
            for (const QPoint edge : {QPoint(0, 0), QPoint(59, 30), QPoint(30, 59), QPoint(0, 59)})
                QCOMPARE(drawn.pixelColor(edge), QColor(Qt::black));
            for (const QPoint inside : {QPoint(1, 1), QPoint(30, 30), QPoint(58, 58)})
                QCOMPARE(drawn.pixelColor(inside), fill);
            auto *button = prefs->control<QRadioButton>(backrb, i);
            QVERIFY(button->text().isEmpty());
            QVERIFY(qAbs(QRectF(button->geometry()).center().x() - QRectF(swatch->geometry()).center().x()) <=
                    1);
        }
    }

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
        QCOMPARE(selected(prefs, cardrb), cards);
        QCOMPARE(selected(prefs, backrb), colours);
    }

    void saveTakesTheChoices_data() {
        QTest::addColumn<int>("cardback");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<int>("chosenCard");
        QTest::addColumn<int>("chosenColour");
        QTest::addColumn<int>("savedCard");
        QTest::addColumn<QString>("savedColour");
        QTest::addColumn<PictureAccessor>("shown");
        QTest::newRow("backrb(5) and cardrb(1)") << 0 << "&cD6F9FF" << 1 << 5 << 1 << "&cE3D3FF" << &card2;
        QTest::newRow("no change") << 2 << "&cFFFFFF" << -1 << -1 << 2 << "&cFFFFFF" << &card3;
        QTest::newRow("back 0 chosen") << 2 << "&cFEDAFF" << 0 << 2 << 0 << "&cF1FFD2" << &back;
        QTest::newRow("colour of none, none chosen")
            << 1 << "&c123456" << -1 << -1 << 1 << "&cD6F9FF" << &card2;
        QTest::newRow("index 7, none chosen") << 7 << "&cBCFFC1" << -1 << -1 << 0 << "&cBCFFC1" << &back;
        QTest::newRow("index 7, card3 chosen") << 7 << "&cBCFFC1" << 2 << -1 << 2 << "&cBCFFC1" << &card3;
    }
    void saveTakesTheChoices() {
        QFETCH(int, cardback);
        QFETCH(QString, colour);
        QFETCH(int, chosenCard);
        QFETCH(int, chosenColour);
        QFETCH(int, savedCard);
        QFETCH(QString, savedColour);
        QFETCH(PictureAccessor, shown);
        Window1 *window = mainWindowShowingFaces(cardback, colour);
        Prefs *prefs = openFromMainWindow(window);
        QVERIFY(prefs);
        choose(prefs, chosenCard, chosenColour);
        click(prefs, QStringLiteral("PushButton1"));

        QCOMPARE(App::instance().cardbackint, savedCard);
        QCOMPARE(App::instance().backclr, savedColour);
        QCOMPARE(Window::findOpen(QStringLiteral("Prefs")), nullptr);
        QCOMPARE(Window::findOpen(QStringLiteral("Window1")), window);
        for (int i = 0; i < 21; ++i)
            QCOMPARE(window->rad(i)->backdrop(), shown());
        QCOMPARE(window->backColor(), colourFromLiteral(savedColour));
        QCOMPARE(window->kort[20], 21);
        QVERIFY(recorded().messages.isEmpty());
    }

    // Whatever runs while Save lets the framework work sees the colour taken before the back.
    void saveTakesTheColourFirst() {
        Window1 *window = mainWindowShowingFaces(0, QStringLiteral("&cD6F9FF"));
        Prefs *prefs = openFromMainWindow(window);
        choose(prefs, 1, 5);
        using Settings = QPair<QString, int>;
        QList<Settings> seen;
        QTimer watcher;
        watcher.setInterval(0);
        connect(&watcher, &QTimer::timeout, this, [&seen] {
            const Settings now(App::instance().backclr, App::instance().cardbackint);
            if (seen.isEmpty() || seen.last() != now)
                seen << now;
        });
        watcher.start();
        click(prefs, QStringLiteral("PushButton1"));
        watcher.stop();
        QCOMPARE(seen, (QList<Settings>{{"&cD6F9FF", 0}, {"&cE3D3FF", 0}, {"&cE3D3FF", 1}}));
    }

    void cancelChangesNothing_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }
    void cancelChangesNothing() {
        QFETCH(bool, closeBox);
        Window1 *window = mainWindowShowingFaces(1, QStringLiteral("&cF1FFD2"));
        Prefs *prefs = openFromMainWindow(window);
        choose(prefs, 2, 5);
        if (closeBox)
            prefs->close();
        else
            click(prefs, QStringLiteral("PushButton2"));

        QCOMPARE(Window::findOpen(QStringLiteral("Prefs")), nullptr);
        QCOMPARE(App::instance().cardbackint, 1);
        QCOMPARE(App::instance().backclr, QStringLiteral("&cF1FFD2"));
        QVERIFY(showsFaces(window));
        QCOMPARE(window->backColor(), QColor(0xF1, 0xFF, 0xD2));

        Prefs *reopened = openFromMainWindow(window);
        QVERIFY(reopened);
        QCOMPARE(selected(reopened, cardrb), QList<int>{1});
        QCOMPARE(selected(reopened, backrb), QList<int>{2});
    }

    void preferencesTwiceKeepsOneWindow() {
        Window1 *window = mainWindowShowingFaces(0, QStringLiteral("&cD6F9FF"));
        Prefs *first = openFromMainWindow(window);
        choose(first, 2, 3);
        QCOMPARE(openFromMainWindow(window), first);
        int shown = 0;
        for (const QWidget *top : QApplication::topLevelWidgets())
            shown += top->isVisible() && top->windowTitle() == QStringLiteral("Preferences");
        QCOMPARE(shown, 1);
        QCOMPARE(selected(first, cardrb), QList<int>{2});
        QCOMPARE(selected(first, backrb), QList<int>{3});
        QCOMPARE(App::instance().cardbackint, 0);
        QVERIFY(showsFaces(window));
    }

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

    void radioGroupsAreIndependent() {
        Prefs *prefs = openPrefs(0, QStringLiteral("&cD6F9FF"));
        click(prefs, cardrb, 2);
        QCOMPARE(selected(prefs, cardrb), QList<int>{2});
        QCOMPARE(selected(prefs, backrb), QList<int>{0});
        click(prefs, backrb, 4);
        QCOMPARE(selected(prefs, cardrb), QList<int>{2});
        QCOMPARE(selected(prefs, backrb), QList<int>{4});
        choose(prefs, 0, 5);
        QCOMPARE(selected(prefs, cardrb), QList<int>{0});
        QCOMPARE(selected(prefs, backrb), QList<int>{5});
    }

    void saveAfterTheMainWindowClosed() {
        QPointer<Window1> closed = mainWindowShowingFaces(0, QStringLiteral("&cD6F9FF"));
        Prefs *prefs = openFromMainWindow(closed);
        closed->Close();
        choose(prefs, 2, 3);
        click(prefs, QStringLiteral("PushButton1"));

        auto *rebuilt = qobject_cast<Window1 *>(Window::findOpen(QStringLiteral("Window1")));
        QVERIFY(rebuilt);
        QVERIFY(rebuilt != closed.data());
        QVERIFY(rebuilt->isVisible());
        for (int i = 0; i < 21; ++i)
            QCOMPARE(rebuilt->rad(i)->backdrop(), card3());
        QCOMPARE(rebuilt->backColor(), QColor(0xBC, 0xFF, 0xC1));
        QCOMPARE(rebuilt->kort, (std::array<int, 21>{}));
        QCOMPARE(rebuilt->placecardint, 0);
    }

    // Save lets pending work run while it reads the choices; what the user did just after
    // pressing it arrives then.
    void inputDuringSave_data() {
        QTest::addColumn<QString>("input");
        QTest::newRow("second click on Save") << QStringLiteral("PushButton1");
        QTest::newRow("Cancel") << QStringLiteral("PushButton2");
        QTest::newRow("close box") << QString();
    }
    void inputDuringSave() {
        QFETCH(QString, input);
        Window1 *window = mainWindowShowingFaces(0, QStringLiteral("&cD6F9FF"));
        Prefs *prefs = openFromMainWindow(window);
        choose(prefs, 2, 1);
        using Settings = QPair<QString, int>;
        std::optional<Settings> atDeletion;
        connect(prefs, &QObject::destroyed, this, [&atDeletion] {
            atDeletion = Settings(App::instance().backclr, App::instance().cardbackint);
        });
        QTimer::singleShot(0, this, [&] {
            if (input.isEmpty())
                QMetaObject::invokeMethod(prefs, &QWidget::close, Qt::QueuedConnection);
            else
                postClick(prefs->control<QWidget>(input));
            click(prefs, QStringLiteral("PushButton1"));
            QTimer::singleShot(50, this, [] { QCoreApplication::exit(0); });
        });
        QCoreApplication::exec();

        QCOMPARE(atDeletion, Settings(QStringLiteral("&cFEDAFF"), 2));
        QCOMPARE(Window::findOpen(QStringLiteral("Prefs")), nullptr);
        for (int i = 0; i < 21; ++i)
            QCOMPARE(window->rad(i)->backdrop(), card3());
        QCOMPARE(window->backColor(), QColor(0xFE, 0xDA, 0xFF));
    }

    // Only the application's own event loop quits when its last window closes.
    void programOutlivesTheMainWindow_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("mainWindowOpen");
        QTest::newRow("main window closed") << QStringList{"close main"} << true << false;
        QTest::newRow("then Save") << QStringList{"close main", "save"} << true << true;
        QTest::newRow("then Cancel") << QStringList{"close main", "cancel"} << false << false;
    }
    void programOutlivesTheMainWindow() {
        QFETCH(QStringList, steps);
        QFETCH(bool, running);
        QFETCH(bool, mainWindowOpen);
        Window1 *window = mainWindowShowingFaces(0, QStringLiteral("&cD6F9FF"));
        Prefs *prefs = openFromMainWindow(window);
        QTimer stepper;
        stepper.setInterval(50);
        connect(&stepper, &QTimer::timeout, this, [&] {
            if (steps.isEmpty()) {
                stepper.stop();
                QCoreApplication::exit(1);
                return;
            }
            const QString step = steps.takeFirst();
            if (step == QLatin1String("close main"))
                window->Close();
            else if (step == QLatin1String("save"))
                click(prefs, QStringLiteral("PushButton1"));
            else
                click(prefs, QStringLiteral("PushButton2"));
        });
        stepper.start();
        QCOMPARE(QCoreApplication::exec() == 1, running);
        stepper.stop();
        QCOMPARE(Window::findOpen(QStringLiteral("Window1")) != nullptr, mainWindowOpen);
    }
};

QUILLMERE_TEST_MAIN(TestPrefs)
#include "tst_prefs.moc"
