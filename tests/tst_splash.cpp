// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "splashdriver.h"
#include "testsupport.h"

#include "cards/resources.h"
#include "platform/canvas.h"
#include "platform/timer.h"
#include "shell/window2.h"
#include "trick/window1.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>

#include <optional>

using PictureAccessor = PictureRef (*)();
// QTest::addColumn and QFETCH accept only types known to the meta-type system, so the picture
// column in offsetsDrawn_data needs this declaration to compile.
Q_DECLARE_METATYPE(PictureAccessor)

namespace {

// Where a fade starts and ends: the ticks whose pictures the offset checks compare.
struct Checkpoint {
    const char *name;
    int tick;
    // Number of the canvas this tick must draw on: 2 for the first picture, 1 for the second.
    int canvas;
    // Holds the accessor, not its result, so filling this static table calls nothing; offsetsDrawn
    // makes the call when it runs.
    PictureAccessor picture;
    int offset;
};
// Ticks count from 1. The first fade-in starts from -255 and adds one per tick, so tick n shows n
// - 255: tick 1 gives -254 and tick 256 gives 1. Tick 257 draws 1 again while it hands over. Tick
// 258 is the hold and draws nothing, hence the gap. The fade-out then shows 258 - n, from -1 at
// tick 259 to -255 at tick 513. The second picture repeats the same offsets 513 ticks later.
const Checkpoint checkpoints[] = {
    {"fade-in 1 first", 1, 2, &vurorodadov, -254},
    {"fade-in 1 second", 2, 2, &vurorodadov, -253},
    {"fade-in 1 last before hand-over", 256, 2, &vurorodadov, 1},
    {"fade-in 1 hand-over", 257, 2, &vurorodadov, 1},
    {"fade-out 1 first", 259, 2, &vurorodadov, -1},
    {"fade-out 1 last", 513, 2, &vurorodadov, -255},
    {"fade-in 2 first", 514, 1, &splash, -254},
    {"fade-in 2 last before hand-over", 769, 1, &splash, 1},
    {"fade-in 2 hand-over", 770, 1, &splash, 1},
    {"fade-out 2 first", 772, 1, &splash, -1},
    {"fade-out 2 last", 1026, 1, &splash, -255},
};

// Records, in order, the close of the splash window and the show of the main window.
class EventOrder : public QObject {
public:
    QStringList seen;

    // Installed on the application, the filter sees events of many objects, so type and object
    // name together pick out the two that matter.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Close && watched->objectName() == QLatin1String("Window2"))
            seen << QStringLiteral("close Window2");
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("Window1"))
            seen << QStringLiteral("show Window1");
        // False lets the event travel on; true would swallow the very close or show being
        // observed.
        return false;
    }
};

} // namespace

// Some checks only read the record of one whole run, made once in initTestCase. The others open a
// fresh splash and drive it to the state they need, so they leave that record untouched and can
// run in any order.
class TestSplash : public QObject {
    Q_OBJECT

    SequenceRun m_run;
    // Bound to the list inside m_run, so it shows the steps that initTestCase assigns later.
    const QList<Step> &m_steps = m_run.steps;

private slots:
    void initTestCase() {
        // Asks the run to keep the picture drawn at each checkpoint; offsetsDrawn looks it up
        // again by tick number.
        QList<QPair<int, int>> keep;
        for (const Checkpoint &checkpoint : checkpoints)
            keep.append({checkpoint.tick, checkpoint.canvas});
        m_run = runWholeSequence(keep);
    }

    // Qt Test calls this after every test function and data row, also after a failed one, so a
    // window left open cannot be found by name in the next test.
    void cleanup() {
        closeIfOpen(QStringLiteral("Window2"));
        closeIfOpen(QStringLiteral("Window1"));
    }

    void design() {
        Window2 *splash = freshSplash();
        QCOMPARE(splash->windowTitle(), QStringLiteral("Untitled"));
        QCOMPARE(splash->content()->size(), QSize(690, 470));
        QCOMPARE(splash->backColor(), QColor(Qt::black));
        QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(splash->isVisible());
        // Set as the window opens, before the first tick.
        QCOMPARE(splash->i, -255);
        QCOMPARE(splash->vilken, 0);
        QCOMPARE(canvasOf(splash, 1)->geometry(), QRect(49, 104, 593, 220));
        QCOMPARE(canvasOf(splash, 2)->geometry(), QRect(58, 167, 600, 136));
        // Qt keeps child widgets in stacking order, bottom first. The two canvases overlap, so the
        // lower index of canvas 1 means that canvas 2 covers it.
        const QObjectList &stacking = splash->content()->children();
        QVERIFY(stacking.indexOf(canvasOf(splash, 1)) < stacking.indexOf(canvasOf(splash, 2)));
        QCOMPARE(timerOf(splash, 1)->mode(), int(Timer::Multiple));
        QCOMPARE(timerOf(splash, 1)->period(), 5);
        QCOMPARE(timerOf(splash, 2)->mode(), int(Timer::Off));
        QCOMPARE(timerOf(splash, 2)->period(), 4000);
        QCOMPARE(timerOf(splash, 3)->mode(), int(Timer::Off));
        QCOMPARE(timerOf(splash, 3)->period(), 5);
        // The sequence keeps to the clock on a busy machine.
        for (int number = 1; number <= 3; ++number)
            QVERIFY(timerOf(splash, number)->followsClock());
    }

    void timersHandOver() {
        // Runs of consecutive ticks by the same timer: fade-in, hold, fade-out, twice.
        QList<QPair<int, int>> runs;
        // A change of timer opens a new run with count 0, and each tick then adds one to the last
        // run.
        for (const Step &step : std::as_const(m_steps)) {
            if (runs.isEmpty() || runs.last().first != step.timer)
                runs.append({step.timer, 0});
            ++runs.last().second;
        }
        // From -255 it takes 256 ticks to reach 1, and the hand-over tick makes 257. The fade-out
        // needs 255 ticks from -1 to -255. With one hold tick, each picture takes 513 ticks and
        // both take 1026.
        const QList<QPair<int, int>> expected = {{1, 257}, {2, 1}, {3, 255}, {1, 257}, {2, 1}, {3, 255}};
        QCOMPARE(runs, expected);
        // Of the 1026 ticks only the two holds draw nothing, which leaves 1024.
        const auto draws =
            std::count_if(m_steps.cbegin(), m_steps.cend(), [](const Step &s) { return s.drawnOn; });
        QCOMPARE(draws, 1024);
    }

    void offsetsDrawn_data() {
        QTest::addColumn<int>("tick");
        QTest::addColumn<int>("canvas");
        QTest::addColumn<PictureAccessor>("picture");
        QTest::addColumn<int>("offset");
        for (const Checkpoint &checkpoint : checkpoints)
            QTest::newRow(checkpoint.name)
                << checkpoint.tick << checkpoint.canvas << checkpoint.picture << checkpoint.offset;
    }
    void offsetsDrawn() {
        QFETCH(int, tick);
        QFETCH(int, canvas);
        QFETCH(PictureAccessor, picture);
        QFETCH(int, offset);
        // Ticks count from 1 but the list from 0. For a tick beyond a short run, value() gives a
        // default step, so the row fails instead of reading past the end.
        QCOMPARE(m_steps.value(tick - 1).drawnOn, canvas);
        const PictureRef drawn = m_run.pictures.value(tick);
        QVERIFY(drawn);
        QVERIFY(drawn->image() == picture()->changeBrightnessLinear(offset, offset, offset)->image());
        // The maker's picture is black at both -254 and -255, so its pixels alone cannot tell them
        // apart; the offset the window holds can.
        if (const std::optional<int> i = m_steps.value(tick - 1).i)
            QCOMPARE(*i, offset);
    }

    // Ticks that come late, as on a busy machine, run the steps that the periods since call for,
    // so the sequence keeps to the clock; a stall beyond a fifth of a second is not caught up.
    void lateTicksCatchUp_data() {
        // The fade-in period is 5 ms and the offset starts at -255. 100 ms call for 20 steps,
        // giving -235. Of a 1000 ms stall only 200 ms count, which is 40 steps and gives -215.
        QTest::addColumn<int>("lateMs");
        QTest::addColumn<int>("offset");
        QTest::newRow("on time") << 5 << -254;
        QTest::newRow("100 ms late") << 100 << -235;
        QTest::newRow("a stall of a second") << 1000 << -215;
    }
    void lateTicksCatchUp() {
        QFETCH(int, lateMs);
        QFETCH(int, offset);
        StillClock clock;
        Window2 *splash = freshSplash();
        clock.advance(lateMs);
        QTRY_COMPARE(splash->i, offset);
        QCOMPARE(runningTimer(splash), 1);
        // Nothing advances the test's clock here, so the offset must stay put, though 30 ms would
        // be six periods on a running clock.
        QTest::qWait(30);
        QCOMPARE(splash->i, offset);
        QCOMPARE(canvasOf(splash, 2)->backdrop()->image(),
                 vurorodadov()->changeBrightnessLinear(offset, offset, offset)->image());
    }

    void holdDrawsNothing() {
        // The hold tick directly follows its hand-over: 258 after 257, and 771 after 770.
        for (int hold : {firstHandOverTick + 1, secondHandOverTick + 1}) {
            QCOMPARE(m_steps.value(hold - 1).timer, 2);
            QCOMPARE(m_steps.value(hold - 1).drawnOn, 0);
        }
    }

    void soundOnFirstHandOverOnly() {
        // The play count is cumulative. Index firstHandOverTick - 2 is the tick before the
        // hand-over and firstHandOverTick - 1 the hand-over itself; a last count still at 1 shows
        // that the second hand-over stays silent.
        QCOMPARE(m_steps.value(firstHandOverTick - 2).breakwindowPlays, 0);
        QCOMPARE(m_steps.value(firstHandOverTick - 1).breakwindowPlays, 1);
        QCOMPARE(m_steps.last().breakwindowPlays, 1);
    }

    void secondPictureOnCanvas1() {
        QVERIFY(m_run.canvas1EmptyBeforeSecondPicture);
        for (int n = 0; n < m_steps.size(); ++n) {
            const Step &step = m_steps[n];
            const int tickNumber = n + 1;
            // Canvas 2 is already hidden after tick 513, the same tick that draws on it for the
            // last time, so this comparison is strict while the one below includes that tick.
            QCOMPARE(step.canvas2Visible, tickNumber < endOfFirstPicture);
            if (step.drawnOn)
                QCOMPARE(step.drawnOn, tickNumber <= endOfFirstPicture ? 2 : 1);
        }
    }

    void endShowsTheMainWindow() {
        QCOMPARE(m_steps.size(), lastTick);
        QVERIFY(!m_run.splashOpenAtEnd);
        QVERIFY(m_run.mainShownAtEnd);
    }

    void endOrder_data() {
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("normal end closes first") << false << QStringList{"close Window2", "show Window1"};
        QTest::newRow("press shows first") << true << QStringList{"show Window1", "close Window2"};
    }
    void endOrder() {
        QFETCH(bool, pressed);
        QFETCH(QStringList, expected);
        Window2 *splash = freshSplash();
        // The filter goes in only after this, so the record holds just the events of the press or
        // of the very last tick.
        advance(splash, pressed ? 100 : lastTick - 1);
        EventOrder order;
        qApp->installEventFilter(&order);
        if (pressed)
            QCOMPARE(splash->onMouseDown(0, 0), false);
        else
            advance(splash, 1);
        qApp->removeEventFilter(&order);
        QCOMPARE(order.seen, expected);
    }

    void pressInEachState_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("breakwindowPlays");
        // The points cover different targets: (300, 230) lies within both canvases, (300, 310) and
        // (100, 150) only within canvas 1, and (5, 5) and (660, 460) outside both.
        QTest::newRow("fade-in 1, on the picture") << 100 << QPoint(300, 230) << 0;
        QTest::newRow("fade-in 1, just before the hand-over") << firstHandOverTick - 1 << QPoint(5, 5) << 0;
        QTest::newRow("hold 1") << firstHandOverTick << QPoint(300, 230) << 1;
        QTest::newRow("fade-out 1") << 400 << QPoint(660, 460) << 1;
        QTest::newRow("fade-in 2, on the lower picture") << 600 << QPoint(300, 310) << 1;
        QTest::newRow("hold 2") << secondHandOverTick << QPoint(100, 150) << 1;
        QTest::newRow("fade-out 2") << 900 << QPoint(5, 5) << 1;
    }
    void pressInEachState() {
        QFETCH(int, ticks);
        QFETCH(QPoint, at);
        QFETCH(int, breakwindowPlays);
        QPointer<Window2> splash = freshSplash();
        advance(splash, ticks);
        // Read before the press, because the press switches all three timers off.
        const bool holding = timerOf(splash, 2)->mode() != Timer::Off;

        // Pressed where a user would: on whatever control lies under the pointer.
        QWidget *target = splash->childAt(at);
        QVERIFY(target);
        QTest::mousePress(target, Qt::LeftButton, {}, target->mapFrom(splash, at));

        QVERIFY(mainWindowShown());
        QCOMPARE(Window::findOpen(QStringLiteral("Window2")), nullptr);
        // Closing must not delete the window at once: its timers are still read below.
        QVERIFY(splash);
        QList<QPointer<Timer>> timers;
        for (int number = 1; number <= 3; ++number) {
            QCOMPARE(timerOf(splash, number)->mode(), int(Timer::Off));
            timers << timerOf(splash, number);
        }
        int actions = 0;
        for (Timer *timer : std::as_const(timers))
            connect(timer, &Timer::action, this, [&actions] { ++actions; });
        QCOMPARE(holding, ticks == firstHandOverTick || ticks == secondHandOverTick);
        // Leaves time for several fade steps, so a timer still firing would be counted. The 4000
        // ms hold timer is too slow for this wait and is covered by the mode check above.
        QTest::qWait(4 * Window2::fadeInStepMs);
        QCOMPARE(actions, 0);
        QCOMPARE(recorded().playsOf(breakwindow()->number()), breakwindowPlays);
    }

    void secondPressWhileTheMainWindowOpens() {
        Window2 *splash = freshSplash();
        advance(splash, 100);
        // The second press of a double click, waiting while the first makes the main window.
        const QPointF at(300, 230);
        // The event queue takes ownership of the posted event, so it must come from new. It is
        // queued before the direct press below and can be delivered by any event processing that
        // press causes.
        QCoreApplication::postEvent(splash,
                                    new QMouseEvent(QEvent::MouseButtonPress, at, splash->mapToGlobal(at),
                                                    Qt::LeftButton, Qt::LeftButton, {}));
        QTest::mousePress(splash, Qt::LeftButton, {}, at.toPoint());
        QVERIFY(mainWindowShown());
        QCOMPARE(Window::findOpen(QStringLiteral("Window2")), nullptr);
    }

    // Closing the only window and showing the next one in the same tick must not end the program;
    // closing the last window by its close button must.
    void lastWindowClosed_data() {
        QTest::addColumn<bool>("throughSplash");
        QTest::addColumn<bool>("keepsRunning");
        QTest::newRow("splash ends into the main window") << true << true;
        QTest::newRow("close button on the main window") << false << false;
    }
    void lastWindowClosed() {
        QFETCH(bool, throughSplash);
        QFETCH(bool, keepsRunning);
        if (throughSplash) {
            // The real fade-out timer delivers the last tick once the loop runs.
            advance(freshSplash(), lastTick - 1);
        } else {
            closeIfOpen(QStringLiteral("Window2"));
            Window1 *main = Window1::instance();
            QTimer::singleShot(0, main, [main] { main->windowHandle()->close(); });
        }
        // Created after the set-up above, so windows closed there are not counted.
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        // Any value but 0 works: it tells the probe ending the loop from the program quitting by
        // itself, which returns 0.
        constexpr int stillRunning = 42;
        bool shownWhileRunning = false;
        QTimer probe;
        probe.setSingleShot(true);
        connect(&probe, &QTimer::timeout, this, [&shownWhileRunning] {
            shownWhileRunning = mainWindowShown();
            QCoreApplication::exit(stillRunning);
        });
        // Where the program quits by itself, exec returns before these 500 ms are over, the probe
        // never fires and shownWhileRunning stays false.
        probe.start(500);
        const int status = QCoreApplication::exec();
        // The signal is expected in both rows, even when the main window follows; what differs is
        // whether the program ends because of it.
        QCOMPARE(lastClosed.count(), 1);
        QCOMPARE(status, keepsRunning ? stillRunning : 0);
        QCOMPARE(shownWhileRunning, keepsRunning);
    }
};

QUILLMERE_TEST_MAIN(TestSplash)
#include "tst_splash.moc"
