// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include "cards/resources.h"
#include "platform/audiodevice.h"
#include "platform/nilobjectexception.h"
#include "platform/picture.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/timer.h"
#include "platform/window.h"

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// A window that records what it saw of itself while it opened.
class ProbeWindow : public Window {
    Q_OBJECT
public:
    ProbeWindow() : Window(QStringLiteral("ProbeWindow")) {}
    static ProbeWindow *instance() { return implicitInstance<ProbeWindow>(QStringLiteral("ProbeWindow")); }

    QStringList steps;
    ProbeWindow *foundDuringOpen = nullptr;
    Timer *timer = nullptr;

protected:
    void onLayout() override {
        steps << QStringLiteral("Layout");
        WindowDesign design;
        design.width = 120;
        design.height = 80;
        applyDesign(design);
    }
    void onCreateControls() override {
        steps << QStringLiteral("CreateControls");
        timer = addTimer(QStringLiteral("Timer1"));
    }
    void onOpen() override {
        steps << QStringLiteral("Open");
        foundDuringOpen = instance();
    }
};

QImage gradient() {
    QImage image(256, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 256; ++x)
        image.setPixel(x, 0, qRgba(x, 255 - x, x / 2, 200));
    return image;
}

} // namespace

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void timerModes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("followsClock");
        QTest::addColumn<int>("expectedActions");
        QTest::newRow("off") << 0 << false << 0;
        QTest::newRow("single") << 1 << false << 1;
        // Until its own fifth Action turns it off.
        QTest::newRow("repeating") << 2 << false << 5;
        QTest::newRow("off, following the clock") << 0 << true << 0;
        QTest::newRow("single, following the clock") << 1 << true << 1;
        QTest::newRow("repeating, following the clock") << 2 << true << 5;
    }
    void timerModes() {
        QFETCH(int, mode);
        QFETCH(bool, followsClock);
        QFETCH(int, expectedActions);
        Window owner(QStringLiteral("TimerOwner"));
        Timer timer(&owner);
        timer.setFollowsClock(followsClock);
        timer.setPeriod(10);
        int actions = 0;
        connect(&timer, &Timer::action, this, [&] {
            if (++actions == 5)
                timer.setMode(Timer::Off);
        });
        timer.setMode(mode);
        QTest::qWait(150);
        QCOMPARE(actions, expectedActions);
        QCOMPARE(timer.mode(), int(Timer::Off));
    }

    // A clock-following timer that fires late runs the Actions of every period that has passed,
    // and no more, up to a fifth of a second's worth; after a longer stall it counts from the
    // late tick. The clock stands still between the moves the test makes.
    void timerFollowsTheClock_data() {
        QTest::addColumn<int>("lateMs");
        QTest::addColumn<int>("expectedActions");
        QTest::newRow("on time") << 5 << 1;
        QTest::newRow("three periods") << 15 << 3;
        QTest::newRow("between two periods") << 17 << 3;
        QTest::newRow("the most it catches up") << 200 << 40;
        QTest::newRow("a stall beyond that") << 1000 << 40;
    }
    void timerFollowsTheClock() {
        QFETCH(int, lateMs);
        QFETCH(int, expectedActions);
        StillClock clock;
        Window owner(QStringLiteral("TimerOwner"));
        Timer timer(&owner);
        timer.setFollowsClock(true);
        timer.setPeriod(5);
        int actions = 0;
        connect(&timer, &Timer::action, this, [&actions] { ++actions; });
        timer.setMode(Timer::Multiple);
        clock.advance(lateMs);
        QTRY_COMPARE(actions, expectedActions);
        QTest::qWait(30);
        QCOMPARE(actions, expectedActions);
        clock.advance(5);
        QTRY_COMPARE(actions, expectedActions + 1);
    }

    // A timer that a clock-following Action switches on counts from when that Action was due, so
    // a late tick does not push back the rest of the chain; the Action that switches its own
    // timer off ends the catching up.
    void timerSwitchedOnByALateActionCountsFromItsDueTime() {
        StillClock clock;
        Window owner(QStringLiteral("TimerOwner"));
        Timer first(&owner), next(&owner);
        first.setFollowsClock(true);
        next.setFollowsClock(true);
        first.setPeriod(5);
        next.setPeriod(20);
        int firstActions = 0, nextActions = 0;
        connect(&first, &Timer::action, this, [&] {
            if (++firstActions == 2) {
                first.setMode(Timer::Off);
                next.setMode(Timer::Single);
            }
        });
        connect(&next, &Timer::action, this, [&nextActions] { ++nextActions; });
        first.setMode(Timer::Multiple);
        // Due at 10 ms, so the next one at 30 ms.
        clock.advance(30);
        QTRY_COMPARE(nextActions, 1);
        QCOMPARE(firstActions, 2);
        QCOMPARE(next.mode(), int(Timer::Off));
    }

    void closedWindowsTimersNeverAct() {
        ProbeWindow *window = ProbeWindow::instance();
        int actions = 0;
        window->timer->setPeriod(5);
        connect(window->timer, &Timer::action, this, [&] { ++actions; });
        window->timer->setMode(Timer::Multiple);
        window->Close();
        window->timer->setMode(Timer::Multiple);
        QTest::qWait(40);
        QCOMPARE(actions, 0);
    }

    void implicitInstance() {
        ProbeWindow *first = ProbeWindow::instance();
        QCOMPARE(first->steps, (QStringList{"Layout", "CreateControls", "Open"}));
        QCOMPARE(first->foundDuringOpen, first);
        QCOMPARE(ProbeWindow::instance(), first);
        QVERIFY(first->isVisible());

        QPointer<ProbeWindow> closed = first;
        first->Close();
        // Gone at once, before the event loop has deleted it.
        QVERIFY(closed);
        QCOMPARE(Window::findOpen(QStringLiteral("ProbeWindow")), nullptr);
        ProbeWindow *second = ProbeWindow::instance();
        QVERIFY(second != closed.data());
        QTRY_VERIFY(!closed);
        second->Close();
    }

    void missingControlRaises() {
        ProbeWindow *window = ProbeWindow::instance();
        QCOMPARE(window->control<Timer>(QStringLiteral("Timer1")), window->timer);
        QVERIFY_THROWS_EXCEPTION(NilObjectException, window->control<Timer>(QStringLiteral("Timer9")));
        QVERIFY_THROWS_EXCEPTION(NilObjectException, window->control<QWidget>(QStringLiteral("Timer1"), 3));
        window->Close();
    }

    void brightness_data() {
        QTest::addColumn<double>("offset");
        QTest::newRow("-255 is black") << -255.0;
        QTest::newRow("-100") << -100.0;
        QTest::newRow("0 unchanged") << 0.0;
        QTest::newRow("1") << 1.0;
        QTest::newRow("200") << 200.0;
        QTest::newRow("0.5: halves round away from zero") << 0.5;
        QTest::newRow("-0.5") << -0.5;
        QTest::newRow("-100.4") << -100.4;
        QTest::newRow("-300 is black") << -300.0;
    }
    void brightness() {
        QFETCH(double, offset);
        const Picture source(gradient());
        const PictureRef shifted = source.changeBrightnessLinear(offset, offset, offset);
        QCOMPARE(shifted->image().size(), source.image().size());
        const auto shift = [offset](int v) { return std::clamp(int(std::round(v + offset)), 0, 255); };
        for (int x = 0; x < 256; ++x) {
            const QRgb in = source.image().pixel(x, 0), out = shifted->image().pixel(x, 0);
            QCOMPARE(qRed(out), shift(qRed(in)));
            QCOMPARE(qGreen(out), shift(qGreen(in)));
            QCOMPARE(qBlue(out), shift(qBlue(in)));
            QCOMPARE(qAlpha(out), qAlpha(in));
        }
        // The source is never touched: each step starts from the picture as loaded.
        QCOMPARE(source.image(), Picture(gradient()).image());
    }

    // Shifted pictures reuse the pixels of those that are gone, never of those still held: by a
    // picture, or by a copy of its pixels that outlives it.
    void shiftedPicturesKeepTheirPixels() {
        const Picture source(gradient());
        const PictureRef kept = source.changeBrightnessLinear(-50, -50, -50);
        const QImage keptPixels = kept->image().copy();
        const QImage outlived = source.changeBrightnessLinear(-100, -100, -100)->image();
        const QImage outlivedPixels = outlived.copy();
        for (int offset = -90; offset <= 90; offset += 30) {
            const QImage gone = source.changeBrightnessLinear(offset, offset, offset)->image();
            QCOMPARE(qRed(gone.pixel(128, 0)), 128 + offset);
        }
        QCOMPARE(kept->image(), keptPixels);
        QCOMPARE(outlived, outlivedPixels);
    }

    void brightnessPerChannel() {
        // An odd number of pixels, so the last one is shifted on its own.
        const Picture source(gradient().copy(0, 0, 255, 1));
        const PictureRef shifted = source.changeBrightnessLinear(30, -40, 0);
        for (int x = 0; x < 255; ++x) {
            const QRgb in = source.image().pixel(x, 0);
            QCOMPARE(
                shifted->image().pixel(x, 0),
                qRgba(std::min(qRed(in) + 30, 255), std::max(qGreen(in) - 40, 0), qBlue(in), qAlpha(in)));
        }
    }

    void transparentDrawsWhiteAsNothing() {
        QImage image(2, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgb(255, 255, 255));
        image.setPixel(1, 0, qRgb(250, 255, 255));
        Picture picture(image);
        QCOMPARE(qAlpha(picture.drawable().pixel(0, 0)), 255);
        picture.setTransparent(1);
        QCOMPARE(qAlpha(picture.drawable().pixel(0, 0)), 0);
        QCOMPARE(qAlpha(picture.drawable().pixel(1, 0)), 255);
    }

    void randomInRangeKeepsBothBounds() {
        QSet<int> seen;
        for (int draw = 0; draw < 2000; ++draw) {
            const int n = Random().InRange(1, 6);
            QVERIFY(n >= 1 && n <= 6);
            seen.insert(n);
        }
        QCOMPARE(seen.size(), 6);
        Random::setSourceForTesting([](int lo, int) { return lo; });
        QCOMPARE(Random().InRange(4, 9), 4);
        Random::setSourceForTesting({});
    }

    void closeDuringAYieldWaitsForTheHandler() {
        QPointer<ProbeWindow> window = ProbeWindow::instance();
        QTimer::singleShot(0, window, [&] { window->Close(); });
        // A handler that lets the loop run: the close comes in the middle of it.
        for (int pass = 0; pass < 5; ++pass)
            yieldToFramework();
        QVERIFY(!window->isOpen());
        QVERIFY(window);
        QCOMPARE(window->control<Timer>(QStringLiteral("Timer1")), window->timer);
        QTRY_VERIFY(!window);
    }

    // A message box runs its own event loop inside the handler that shows it.
    void closeDuringAMessageBoxWaitsForTheHandler() {
        QPointer<ProbeWindow> window = ProbeWindow::instance();
        bool aliveAfterTheBox = false;
        int wakeups = 0;
        recorded().whileMessageShown = [&] {
            QTimer::singleShot(0, window, [&] { window->Close(); });
            const QMetaObject::Connection counting =
                connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, this,
                        [&] { ++wakeups; });
            runEventLoopFor(50);
            disconnect(counting);
            aliveAfterTheBox = !window.isNull();
        };
        MsgBox(QStringLiteral("a message"));
        recorded().clear();
        QVERIFY(aliveAfterTheBox);
        QVERIFY(!window->isOpen());
        // The closed window waits without the event loop turning over and over.
        QVERIFY2(wakeups < 25, qPrintable(QStringLiteral("%1 wakeups").arg(wakeups)));
        QTRY_VERIFY(!window);
    }

    void lastWindowClosed_data() {
        QTest::addColumn<bool>("showAnother");
        QTest::addColumn<int>("status");
        QTest::newRow("closed by itself: the program ends") << false << 0;
        QTest::newRow("closed and another shown by one handler: it goes on") << true << 7;
    }
    void lastWindowClosed() {
        QFETCH(bool, showAnother);
        QFETCH(int, status);
        ProbeWindow *first = ProbeWindow::instance();
        QPointer<Window> second;
        QTimer::singleShot(0, first, [&] {
            first->Close();
            if (!showAnother)
                return;
            for (int pass = 0; pass < 5; ++pass)
                yieldToFramework();
            second = ProbeWindow::instance();
        });
        QTimer::singleShot(500, qApp, [] { QCoreApplication::exit(7); });
        QCOMPARE(qApp->exec(), status);
        if (second)
            second->Close();
        QTRY_VERIFY(!Window::findOpen(QStringLiteral("ProbeWindow")));
    }

    void noAudioDeviceIsSaidOnceAndSilent() {
        // No driver of that name: opening audio fails as it does on a machine without a device.
        qputenv("SDL_AUDIODRIVER", "quillmere-no-such-driver");
        Sound::setPlayObserver({});
        const QRegularExpression noSound(QStringLiteral("^no sound"));
        QTest::ignoreMessage(QtWarningMsg, noSound);
        QTest::failOnWarning(noSound);
        const SoundRef click = s1();
        click->Play();
        click->Play();
        // The sound thread finds out, and its line comes through the event loop.
        QTRY_VERIFY(AudioDevice::instance().isIdle());
        QCoreApplication::processEvents();
        installTestSeams();
    }

    // Last: it ends the event loop the way the program's would end.
    void unhandledExceptionEndsTheRun() {
        recorded().clear();
        QTimer::singleShot(0, [] { throw NilObjectException("Window1 has no control rad(21)"); });
        QTimer::singleShot(0, [] { throw NilObjectException("a second one"); });
        const int status = qApp->exec();
        QCOMPARE(status, 1);
        QCOMPARE(recorded().messages.size(), 1);
        QVERIFY(recorded().messages.first().contains(QStringLiteral("NilObjectException")));
        QVERIFY(recorded().messages.first().contains(QStringLiteral("rad(21)")));
    }
};

QUILLMERE_TEST_MAIN(TestPlatform)
#include "tst_platform.moc"
