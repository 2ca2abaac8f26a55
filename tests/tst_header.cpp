// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include "cards/resources.h"
#include "platform/canvas.h"
#include "platform/statictext.h"
#include "platform/timer.h"
#include "shell/prefs.h"
#include "trick/window1.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QUrl>

namespace {

const QString donatePage = QStringLiteral(QUILLMERE_DONATE_URL);
const QString homePage = QStringLiteral(QUILLMERE_HOME_URL);

/// A main window in the middle of a game: faces on the places, a running deal timer.
Window1 *mainWindowMidGame() {
    Window1 *window = freshMainWindow(1, QStringLiteral("&cBCFFC1"));
    // The two rows share no number: kort runs from 52 down to 32 and kortmix from 1 up to 21, so a
    // command that mixed them up would show. The marks in taget are set for just the cards in
    // kort, as after a real deal.
    for (int i = 0; i < 21; ++i) {
        window->kort[i] = 52 - i;
        window->kortmix[i] = i + 1;
        window->taget[52 - i] = true;
        showCardFace(window->rad(i), window->kort[i]);
    }
    // Neither value is zero, so a command that reset the trick would be noticed.
    window->tredje = 2;
    window->placecardint = 14;
    window->control<Timer>(QStringLiteral("Timer1"))->setMode(Timer::Multiple);
    return window;
}

// Everything of the trick that a header command must leave as it was.
struct TrickState {
    CardRow kort;
    CardRow kortmix;
    TakenCards taget;
    int tredje;
    int placecardint;
    int timer1;
    int timer2;
    // The pictures of the 21 places in order, followed by those of the two decks, 23 entries in
    // all. The order matters, because two snapshots are compared entry by entry.
    QList<PictureRef> shown;
    QColor background;

    // Copies the values out of the window, so the snapshot keeps the old state while the window
    // goes on changing. Visibility and enabled state are not part of it.
    explicit TrickState(Window1 *window)
        : kort(window->kort), kortmix(window->kortmix), taget(window->taget), tredje(window->tredje),
          placecardint(window->placecardint),
          timer1(window->control<Timer>(QStringLiteral("Timer1"))->mode()),
          timer2(window->control<Timer>(QStringLiteral("Timer2"))->mode()), background(window->backColor()) {
        for (int i = 0; i < 21; ++i)
            shown << window->rad(i)->backdrop();
        for (const char *deck : {"packe", "fakepacke"})
            shown << window->control<Canvas>(QString::fromLatin1(deck))->backdrop();
    }
    // The defaulted comparison takes in every member, so a field added later is compared without
    // further work, but the constructor must also fill it.
    bool operator==(const TrickState &) const = default;
};

} // namespace

// The tests click the header controls of a window in mid-game and read what happened from
// recorded(), which logs the pages asked for, the sounds, the beeps and the messages.
class TestHeader : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test row, also after a failed one, so no window is left open
    // for the next row to find.
    void cleanup() { closeAllWindows(); }

    // Whatever the build was configured with is passed to the browser whole, so it must be a complete
    // address on its own.
    void webPagesAreCompleteAddresses_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("donation page") << donatePage;
        QTest::newRow("home page") << homePage;
    }
    void webPagesAreCompleteAddresses() {
        QFETCH(QString, page);
        // Strict mode reports malformed text as an error; the default mode would try to repair it
        // and hide the mistake.
        const QUrl url(page, QUrl::StrictMode);
        QVERIFY2(url.isValid(), qPrintable(url.errorString()));
        QVERIFY(!url.scheme().isEmpty());
        QVERIFY(!url.host().isEmpty());
        // The round trip catches text that parsing changes, such as a host in capitals, which QUrl
        // turns into lower case.
        QCOMPARE(url.toString(), page);
    }

    void donateAsksTheBrowserEachTime() {
        Window1 *window = mainWindowMidGame();
        auto *donate = window->control<QPushButton>(QStringLiteral("PushButton4"));
        QTest::mouseClick(donate, Qt::LeftButton);
        QCOMPARE(recorded().urls, QStringList{donatePage});
        QTest::mouseClick(donate, Qt::LeftButton);
        // The log adds up over the test, so the second click must leave two entries and not
        // replace the first.
        QCOMPARE(recorded().urls, (QStringList{donatePage, donatePage}));
    }

    void creditsOpenTheHomePage_data() {
        QTest::addColumn<QPoint>("at");
        // The points are relative to the top left corner of StaticText2, not of the window.
        QTest::newRow("top left") << QPoint(0, 0);
        QTest::newRow("middle") << QPoint(85, 10);
        QTest::newRow("bottom right") << QPoint(170, 19);
    }
    void creditsOpenTheHomePage() {
        QFETCH(QPoint, at);
        Window1 *window = mainWindowMidGame();
        auto *credits = window->control<StaticText>(QStringLiteral("StaticText2"));
        QTest::mouseClick(credits, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(recorded().urls, QStringList{homePage});
        // Calling the handler directly shows its return value, which a simulated click cannot. The
        // call opens the page as well, hence the second entry.
        QCOMPARE(window->StaticText2_MouseDown(at.x(), at.y()), false);
        QCOMPARE(recorded().urls, (QStringList{homePage, homePage}));
    }

    void preferencesIsNotModal() {
        Window1 *window = mainWindowMidGame();
        QTest::mouseClick(window->control<QPushButton>(QStringLiteral("PushButton5")), Qt::LeftButton);
        // The cast gives null both when no window was found and when the one found is not a Prefs,
        // so the next check covers both cases.
        auto *prefs = qobject_cast<Prefs *>(Window::findOpen(QStringLiteral("Prefs")));
        QVERIFY(prefs);
        QVERIFY(prefs->isVisible());
        QCOMPARE(prefs->windowModality(), Qt::NonModal);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // The main window still answers while the preferences window is open.
        QTest::mouseClick(window->control<QPushButton>(QStringLiteral("PushButton4")), Qt::LeftButton);
        QCOMPARE(recorded().urls, QStringList{donatePage});
    }

    void headerCommandsLeaveTheTrickAlone_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Preferences") << QStringLiteral("PushButton5");
        QTest::newRow("Donate") << QStringLiteral("PushButton4");
        QTest::newRow("credits") << QStringLiteral("StaticText2");
        // An empty name selects the hover branch of the test, as there is no control to click.
        QTest::newRow("hover") << QString();
    }
    void headerCommandsLeaveTheTrickAlone() {
        QFETCH(QString, command);
        Window1 *window = mainWindowMidGame();
        const TrickState before(window);
        if (command.isEmpty()) {
            // The spies watch place 10 only, while the loop visits all 21. One signal of each kind
            // proves that the events really reached the canvas, so the unchanged state afterwards
            // means something.
            QSignalSpy entered(window->rad(10), &Canvas::mouseEnter);
            QSignalSpy left(window->rad(10), &Canvas::mouseExit);
            for (int i = 0; i < 21; ++i) {
                // The first two positions are local to the widget and its window, the third is on
                // the screen. sendEvent delivers before it returns, so the events can live on the
                // stack.
                QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), window->rad(i)->mapToGlobal(QPointF(5, 5)));
                QCoreApplication::sendEvent(window->rad(i), &enter);
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(window->rad(i), &leave);
            }
            QCOMPARE(entered.count(), 1);
            QCOMPARE(left.count(), 1);
        } else {
            QTest::mouseClick(window->control<QWidget>(command), Qt::LeftButton);
        }
        // A second snapshot is taken after the command and compared with the first; sounds, beeps
        // and messages lie outside the snapshot and are checked through the log.
        QVERIFY(TrickState(window) == before);
        QVERIFY(recorded().sounds.isEmpty());
        QCOMPARE(recorded().beeps, 0);
        QVERIFY(recorded().messages.isEmpty());
    }
};

QUILLMERE_TEST_MAIN(TestHeader)
#include "tst_header.moc"
