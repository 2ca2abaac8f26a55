// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
// What the sound of a deal costs and how it keeps step: two whole deals through the real sound
// path (SDL's disk driver, which plays into a file at a sound card's pace), the second after
// the device has been released. For each it prints the threads of the sound system while the
// deal plays and after a quiet second, and the spacing of the 21 clicks in what the device
// played: the first click, which opens the device, must keep the pace of the others. Exits 1
// when a sound thread outlives the quiet or the first click is out of step.
#include "app/app.h"
#include "platform/audiodevice.h"
#include "platform/timer.h"
#include "trick/cardplaces.h"
#include "trick/window1.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr double framesPerMs = 44.1;
// One buffer of the device: the finest step in which a click can land.
constexpr double bufferMs = 512 / framesPerMs;

int soundThreads() {
    int count = 0;
    for (const QString &task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        const QByteArray name = comm.readAll().trimmed();
        if (name.startsWith("SDL") || name == AudioDevice::threadName)
            ++count;
    }
    return count;
}

void runLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Where each click begins in the left channel: loud after a stretch of silence.
std::vector<qsizetype> onsets(const QByteArray &pcm) {
    constexpr int loud = 200;
    constexpr qsizetype silence = qsizetype(20 * framesPerMs);
    std::vector<qint16> left(std::size_t(pcm.size() / 4));
    for (std::size_t i = 0; i < left.size(); ++i)
        std::memcpy(&left[i], pcm.constData() + 4 * i, 2);
    std::vector<qsizetype> found;
    qsizetype quiet = silence;
    for (qsizetype i = 0; i < qsizetype(left.size()); ++i) {
        if (std::abs(left[std::size_t(i)]) > loud) {
            if (quiet >= silence)
                found.push_back(i);
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return found;
}

bool deal(Window1 *window, const QString &output, const char *what) {
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(output));
    Timer *dealTimer = window->control<Timer>(QStringLiteral("Timer1"));
    window->control<QPushButton>(QStringLiteral("PushButton2"))->click();
    QEventLoop loop;
    QObject::connect(dealTimer, &Timer::action, &loop, [&] {
        if (dealTimer->mode() == Timer::Off)
            loop.quit();
    });
    loop.exec();
    const int playing = soundThreads();
    QElapsedTimer quiet;
    quiet.start();
    AudioDevice &device = AudioDevice::instance();
    while (!device.isIdle() && quiet.elapsed() < 5000)
        runLoopFor(10);
    const qint64 releasedAfterMs = quiet.elapsed();
    const int afterQuiet = soundThreads();

    QFile file(output);
    const std::vector<qsizetype> at =
        file.open(QIODevice::ReadOnly) ? onsets(file.readAll()) : std::vector<qsizetype>();
    std::printf("%s: sound threads while the deal plays %d, %lld ms after its end %d, device %s\n", what,
                playing, static_cast<long long>(releasedAfterMs), afterQuiet,
                device.isOpen() ? "open" : "released");
    if (at.size() != placeCount) {
        std::printf("  %zu clicks heard, not %d\n", at.size(), placeCount);
        return false;
    }
    std::vector<double> gaps;
    for (std::size_t k = 1; k < at.size(); ++k)
        gaps.push_back(double(at[k] - at[k - 1]) / framesPerMs);
    double later = 0;
    for (std::size_t k = 1; k < gaps.size(); ++k)
        later += gaps[k];
    later /= double(gaps.size() - 1);
    const auto [shortest, longest] = std::minmax_element(gaps.begin() + 1, gaps.end());
    const bool inStep = std::abs(gaps.front() - later) <= bufferMs;
    std::printf("  first click to second %.1f ms; the other gaps %.1f ms on average (%.1f to %.1f); "
                "first click at %.1f ms of the stream  %s\n",
                gaps.front(), later, *shortest, *longest, double(at.front()) / framesPerMs,
                inStep ? "in step" : "OUT OF STEP");
    return inStep && afterQuiet == 0;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "disk");
    App app(argc, argv);
    app.onOpen();
    Window1 *window = Window1::instance();
    QTemporaryDir played;
    std::printf("sound threads before the first sound %d\n", soundThreads());
    bool met = deal(window, played.filePath(QStringLiteral("first")), "first deal");
    met &= deal(window, played.filePath(QStringLiteral("second")), "deal after a release");
    return met ? 0 : 1;
}
