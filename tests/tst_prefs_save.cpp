// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "prefsdriver.h"
#include "testsupport.h"

#include "cards/colourliterals.h"
#include "cards/resources.h"
#include "platform/canvas.h"
#include "shell/prefs.h"
#include "trick/window1.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <optional>

using PictureAccessor = PictureRef (*)();
// QTest columns hold their values in QVariant, so the function pointer type must be registered. A
// row then carries the accessor itself, and the picture is fetched in the test body rather than
// while the table is built.
Q_DECLARE_METATYPE(PictureAccessor)

namespace {

/// Queues a click of the left button in the middle of a control, as the window system would.
void postClick(QWidget *control) {
    // The two events are posted, not sent, so the control handles them when the event loop next
    // runs. The position is worked out now, from where the control lies at the time of the call.
    const QPointF middle = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(middle);
    QCoreApplication::postEvent(control, new QMouseEvent(QEvent::MouseButtonPress, middle, global,
                                                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    // The button state is NoButton because Qt reports the buttons still held after a release,
    // which leaves out the one just let go.
    QCoreApplication::postEvent(control, new QMouseEvent(QEvent::MouseButtonRelease, middle, global,
                                                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

} // namespace

// The tests open Prefs from a main window that starts with a given card back and colour, pick
// options with choose, and press PushButton1 to save or PushButton2 to cancel. They then compare
// three places that must agree: the settings in App::instance(), the backdrops of the 21 card
// places, and the window's colour. Later tests let other events in during Save, so the order of
// its steps matters there.
class TestPrefsSave : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this after each data row, failed ones too, so a window left open by one row
    // cannot be found by findOpen in the next.
    void cleanup() { closeAllWindows(); }

    // The chosen values are option indices, and -1 leaves that group as Prefs opened it. In the
    // first row card option 1 and colour option 5 replace back 0 and &cD6F9FF, giving 1 and
    // &cE3D3FF.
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
        // A colour that matches no option is not written back: with nothing chosen, &c123456
        // becomes &cD6F9FF.
        QTest::newRow("colour of none, none chosen")
            << 1 << "&c123456" << -1 << -1 << 1 << "&cD6F9FF" << &card2;
        // Card back 7 has no picture. Saving without a choice brings it to 0, while the colour,
        // which is one of the options, is kept.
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
        // A failed check returns from the test here, before the null pointer would be used.
        QVERIFY(prefs);
        choose(prefs, chosenCard, chosenColour);
        click(prefs, QStringLiteral("PushButton1"));

        QCOMPARE(App::instance().cardbackint, savedCard);
        QCOMPARE(App::instance().backclr, savedColour);
        QCOMPARE(Window::findOpen(QStringLiteral("Prefs")), nullptr);
        // The same window object must still be open: Save repaints the main window in place while
        // it is there and does not build another.
        QCOMPARE(Window::findOpen(QStringLiteral("Window1")), window);
        // PictureRef is a shared pointer, so this compares identity: a place must show the very
        // picture the accessor hands out.
        for (int i = 0; i < 21; ++i)
            QCOMPARE(window->rad(i)->backdrop(), shown());
        QCOMPARE(window->backColor(), colourFromLiteral(savedColour));
        // Saving changes what the places show, not which cards lie there. The last place, index
        // 20, must hold card 21.
        QCOMPARE(window->kort[20], 21);
        QVERIFY(recorded().messages.isEmpty());
    }

    void saveIsReadAtTheNextStart() {
        Window1 *window = mainWindowShowingFaces(0, QStringLiteral("&cD6F9FF"));
        Prefs *prefs = openFromMainWindow(window);
        choose(prefs, 2, 3);
        click(prefs, QStringLiteral("PushButton1"));
        // Both settings are overwritten in memory with values other than the saved ones, so 2 and
        // &cBCFFC1 can come back only through getprefs.
        App::instance().cardbackint = 0;
        App::instance().backclr.clear();
        App::instance().getprefs();
        QCOMPARE(App::instance().cardbackint, 2);
        QCOMPARE(App::instance().backclr, QStringLiteral("&cBCFFC1"));
    }

    void saveWhenTheWriteFails() {
        // Without this the write would succeed and the test would prove nothing, so it stops if
        // the block cannot be set up.
        QVERIFY(blockSettings());
        Window1 *window = mainWindowShowingFaces(0, QStringLiteral("&cD6F9FF"));
        Prefs *prefs = openFromMainWindow(window);
        choose(prefs, 1, 5);
        // Clears what was recorded while the windows opened, so the list compared below holds only
        // what Save caused.
        recorded().clear();
        click(prefs, QStringLiteral("PushButton1"));
        // Comes before the checks, because a failing QCOMPARE returns at once and would leave the
        // settings blocked for later tests.
        removeSettings();

        QCOMPARE(recorded().messages, QStringList{failedToSave});
        QCOMPARE(Window::findOpen(QStringLiteral("Prefs")), nullptr);
        // A failed write costs a message and no more: the choices still apply to the running
        // program and its main window.
        QCOMPARE(App::instance().cardbackint, 1);
        QCOMPARE(App::instance().backclr, QStringLiteral("&cE3D3FF"));
        for (int i = 0; i < 21; ++i)
            QCOMPARE(window->rad(i)->backdrop(), card2());
        QCOMPARE(window->backColor(), QColor(0xE3, 0xD3, 0xFF));
    }

    // The close box pressed just after Save: the close arrives while Save reads the choices, and
    // the failure's message box runs its own event loop before Save closes the window itself.
    void closedDuringAFailedSave() {
        QVERIFY(blockSettings());
        Window1 *window = mainWindowShowingFaces(0, QStringLiteral("&cD6F9FF"));
        // The QPointer turns null when the window is deleted, which lets the test tell a closed
        // window from a deleted one.
        QPointer<Prefs> prefs = openFromMainWindow(window);
        choose(prefs, 1, 5);
        recorded().clear();
        bool closedBeforeTheMessage = false;
        bool aliveAfterTheMessage = false;
        // Runs inside the click below, while the message is up, so the locals it captures by
        // reference are still alive.
        recorded().whileMessageShown = [&] {
            closedBeforeTheMessage = prefs && !prefs->isOpen();
            // This nested event loop gives a pending deletion the chance to happen. Prefs must
            // survive it, since Save still has work to do on the window after the message.
            runEventLoopFor(20);
            aliveAfterTheMessage = !prefs.isNull();
        };
        // Queued, so the close does not happen here but waits until Save lets events through.
        QMetaObject::invokeMethod(prefs, &QWidget::close, Qt::QueuedConnection);
        click(prefs, QStringLiteral("PushButton1"));
        removeSettings();

        QCOMPARE(recorded().messages, QStringList{failedToSave});
        QVERIFY(closedBeforeTheMessage);
        QVERIFY(aliveAfterTheMessage);
        QCOMPARE(Window::findOpen(QStringLiteral("Prefs")), nullptr);
        QCOMPARE(App::instance().cardbackint, 1);
        QCOMPARE(App::instance().backclr, QStringLiteral("&cE3D3FF"));
        for (int i = 0; i < 21; ++i)
            QCOMPARE(window->rad(i)->backdrop(), card2());
        // Deletion may come after the click has returned, so this keeps the event loop running
        // until the pointer is null.
        QTRY_VERIFY(!prefs);
    }

    // Whatever runs while Save lets the framework work sees the colour taken before the back.
    void saveTakesTheColourFirst() {
        Window1 *window = mainWindowShowingFaces(0, QStringLiteral("&cD6F9FF"));
        Prefs *prefs = openFromMainWindow(window);
        choose(prefs, 1, 5);
        using Settings = QPair<QString, int>;
        QList<Settings> seen;
        QTimer watcher;
        // A timer with interval 0 fires whenever the event loop has nothing else pending, so it
        // samples the settings each time Save lets events run.
        watcher.setInterval(0);
        connect(&watcher, &QTimer::timeout, this, [&seen] {
            const Settings now(App::instance().backclr, App::instance().cardbackint);
            // Equal samples in a row are dropped, which leaves the sequence of changes whatever
            // the number of ticks.
            if (seen.isEmpty() || seen.last() != now)
                seen << now;
        });
        watcher.start();
        click(prefs, QStringLiteral("PushButton1"));
        watcher.stop();
        // The middle pair proves the order: new colour with back 0. Taking the back first would
        // give &cD6F9FF with 1 there instead.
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

        // Opening Prefs again shows that the dropped choices, 2 and 5, were not kept anywhere: the
        // options marked are again 1 and 2, the latter standing for &cF1FFD2.
        Prefs *reopened = openFromMainWindow(window);
        QVERIFY(reopened);
        QCOMPARE(selected(reopened, cardrb), QList<int>{1});
        QCOMPARE(selected(reopened, backrb), QList<int>{2});
    }

    void saveAfterTheMainWindowClosed() {
        QPointer<Window1> closed = mainWindowShowingFaces(0, QStringLiteral("&cD6F9FF"));
        Prefs *prefs = openFromMainWindow(closed);
        // Prefs stays open without its main window, so Save has no window to repaint and must
        // bring up a new one.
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
        // The new window starts with no cards dealt; only the saved look is carried over.
        QCOMPARE(rebuilt->kort, CardRow{});
        QCOMPARE(rebuilt->placecardint, 0);
    }

    // Save lets pending work run while it reads the choices; what the user did just after
    // pressing it arrives then.
    void inputDuringSave_data() {
        QTest::addColumn<QString>("input");
        QTest::newRow("second click on Save") << QStringLiteral("PushButton1");
        QTest::newRow("Cancel") << QStringLiteral("PushButton2");
        // The close box is no control that could be clicked, so its row takes the close() branch
        // below.
        QTest::newRow("close box") << QString();
    }
    void inputDuringSave() {
        QFETCH(QString, input);
        Window1 *window = mainWindowShowingFaces(0, QStringLiteral("&cD6F9FF"));
        Prefs *prefs = openFromMainWindow(window);
        choose(prefs, 2, 1);
        using Settings = QPair<QString, int>;
        // Stays empty if Prefs is not deleted before the loop ends, and then the comparison fails
        // as well.
        std::optional<Settings> atDeletion;
        // Reads the settings at the moment of deletion: both choices must be in by then, so the
        // extra input may not destroy the window halfway through Save.
        connect(prefs, &QObject::destroyed, this, [&atDeletion] {
            atDeletion = Settings(App::instance().backclr, App::instance().cardbackint);
        });
        // Waits for exec() so that Save runs within the application's main event loop. The input
        // is queued before the click and therefore arrives when Save first lets events through.
        QTimer::singleShot(0, this, [&] {
            if (input.isEmpty())
                QMetaObject::invokeMethod(prefs, &QWidget::close, Qt::QueuedConnection);
            else
                postClick(prefs->control<QWidget>(input));
            click(prefs, QStringLiteral("PushButton1"));
            // The 50 ms leave time for a deferred deletion before the loop ends.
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
        // Prefs alone keeps the program running. Save then opens a main window again, while Cancel
        // closes the last window and ends the loop.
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
                // Exit code 1 marks a loop that outlived its steps; quitting because the last
                // window closed gives 0. In the Cancel row the loop ends at the second tick,
                // before this line is reached.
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
        // When the loop quit by itself the timer is still active and must not take another step
        // during the checks.
        stepper.stop();
        QCOMPARE(Window::findOpen(QStringLiteral("Window1")) != nullptr, mainWindowOpen);
    }
};

QUILLMERE_TEST_MAIN(TestPrefsSave)
#include "tst_prefs_save.moc"
