// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/app.h"
#include "platform/picture.h"
#include "platform/timer.h"

#include <QList>
#include <QStringList>
#include <QTest>

#include <functional>

// What the program asked of the desktop during a test: no test opens a message box, rings the
// bell, launches a browser or needs a sound card.
struct Recorded {
    QStringList messages;
    int beeps = 0;
    QStringList urls;
    QList<int> sounds;
    /// Runs inside each message box, where a real box would run its own event loop.
    std::function<void()> whileMessageShown;

    void clear() { *this = Recorded(); }
    int playsOf(int soundNumber) const { return int(sounds.count(soundNumber)); }
};

Recorded &recorded();
/// Runs an event loop of its own, as a modal box does, for that long.
void runEventLoopFor(int milliseconds);
void installTestSeams();

class Window1;
/// Closes the open window of that name, if there is one.
void closeIfOpen(const QString &windowName);
/// Closes every open window of the program and forgets what was recorded: a clean start for the
/// next test.
void closeAllWindows();
/// A new main window, opened with these settings in the application object.
Window1 *freshMainWindow(int cardback = 0, const QString &colour = QStringLiteral("&cD6F9FF"));
/// The face picture of a card number by the card face table.
PictureRef faceOf(int card);

inline const QString failedToSave = QStringLiteral("Failed to save data to preference file.");
/// The settings folder and file below the test's own XDG_CONFIG_HOME.
QString settingsFolder();
QString settingsFile();
/// Removes the settings folder, or whatever stands in its place.
void removeSettings();
/// Writes `text` as the settings file.
bool storeSettings(const QByteArray &text);
/// The settings file's bytes; empty when there is none.
QByteArray storedSettings();
/// Puts a regular file where the settings folder belongs: no one, not even root, can write the
/// settings then.
bool blockSettings();

/// For a case this machine cannot run: a developer's run skips it and says why, but CI (which
/// sets `CI`) fails it, so no case goes unrun there unseen. A macro, as QSKIP and QFAIL return
/// from the test function.
#define QUILLMERE_SKIP_OUTSIDE_CI(why)                                                                       \
    do {                                                                                                     \
        const QString reason_ = (why);                                                                       \
        if (!qEnvironmentVariableIsEmpty("CI"))                                                              \
            QFAIL(qPrintable(reason_ + QStringLiteral("; CI is set, so the case must run here")));           \
        QSKIP(qPrintable(reason_ + QStringLiteral("; the case runs in CI")));                                \
    } while (false)

/// The clock that clock-following timers keep to while it lives: it stands still but where the
/// test moves it.
class StillClock {
public:
    StillClock() {
        Timer::setClockForTesting([this] { return m_nowNs; });
    }
    ~StillClock() { Timer::setClockForTesting({}); }
    StillClock(const StillClock &) = delete;
    StillClock &operator=(const StillClock &) = delete;
    void advance(int ms) { m_nowNs += qint64(ms) * 1'000'000; }

private:
    qint64 m_nowNs = 1'000'000'000;
};

/// Makes the test's application object the program's own `App`, so windows find their settings.
#define QUILLMERE_TEST_MAIN(TestClass)                                                                       \
    int main(int argc, char **argv) {                                                                        \
        installTestSeams();                                                                                  \
        App app(argc, argv);                                                                                 \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
