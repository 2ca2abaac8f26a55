// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "splashdriver.h"
#include "testsupport.h"
#include "tricksupport.h"

#include "platform/audiodevice.h"
#include "platform/nilobjectexception.h"
#include "platform/resourcefork.h"
#include "platform/sound.h"
#include "shell/window2.h"
#include "trick/window1.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>

using namespace std::chrono_literals;

using Scene = std::function<void()>;
Q_DECLARE_METATYPE(Scene)

namespace {

class MissingSounds : public ResourceFork {
public:
    SoundRef GetSound(int number) override {
        return missing.contains(number) ? nullptr : ResourceFork::GetSound(number);
    }
    QSet<int> missing;
};

// The real sound path for one test: no play observer, and a short quiet before the release.
class RealSound {
public:
    explicit RealSound(std::chrono::milliseconds quiet)
        : m_usualQuiet(AudioDevice::instance().releaseAfter()) {
        Sound::setPlayObserver({});
        AudioDevice::instance().setReleaseAfter(quiet);
    }
    ~RealSound() {
        AudioDevice::instance().setReleaseAfter(m_usualQuiet);
        installTestSeams();
    }
    RealSound(const RealSound &) = delete;
    RealSound &operator=(const RealSound &) = delete;

private:
    std::chrono::milliseconds m_usualQuiet;
};

// The threads of SDL's audio and the program's sound thread that exist now.
QStringList audioThreads() {
    QStringList names;
    for (const QString &task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        const QString name = QString::fromUtf8(comm.readAll().trimmed());
        if (name.startsWith(QLatin1String("SDL")) || name == QLatin1String(AudioDevice::threadName))
            names << name;
    }
    return names;
}

QList<qint16> samples(const QByteArray &pcm) {
    QList<qint16> values(pcm.size() / 2);
    std::memcpy(values.data(), pcm.constData(), std::size_t(values.size()) * 2);
    return values;
}

// The samples of a 16-bit WAV file's data chunk.
QList<qint16> wavSamples(const QByteArray &wav) {
    const qsizetype data = wav.indexOf("data");
    return data < 0 ? QList<qint16>() : samples(wav.mid(data + 8));
}

// The frame at which a mono sound begins in what a stereo device played, or -1: each of its
// samples on both channels, give or take SDL's rounding as it converts.
qsizetype findSound(const QList<qint16> &stereo, const QList<qint16> &mono) {
    constexpr int rounding = 2;
    const auto near = [](int a, int b) { return std::abs(a - b) <= rounding; };
    for (qsizetype at = 0; 2 * (at + mono.size()) <= stereo.size(); ++at) {
        qsizetype i = 0;
        while (i < mono.size() && near(stereo[2 * (at + i)], mono[i]) &&
               near(stereo[2 * (at + i) + 1], mono[i]))
            ++i;
        if (i == mono.size())
            return at;
    }
    return -1;
}

} // namespace

class TestSound : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        ResourceFork::restoreApplication();
        closeAllWindows();
    }

    // First: each row needs its sound's accessor not to have loaded it yet.
    void missingSoundRaisesWhereItIsPlayed_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Scene>("playIt");
        QTest::newRow("splash, first picture fully shown") << 169 << "breakwindow" << Scene([] {
            Window2 *splash = freshSplash();
            advance(splash, firstHandOverTick - 1);
            tick(splash, 1);
        });
        QTest::newRow("deal, first card") << 168 << "s1" << Scene([] {
            Window1 *window = freshMainWindow();
            press(window, QStringLiteral("PushButton2"));
            window->Timer1_Action();
        });
        QTest::newRow("reveal, third answer") << 170 << "c2" << Scene([] {
            Window1 *window = freshMainWindow();
            dealWhole(window);
            press(window, QStringLiteral("row1"));
            press(window, QStringLiteral("row2"));
            window->row3_Action();
        });
    }
    void missingSoundRaisesWhereItIsPlayed() {
        QFETCH(int, number);
        QFETCH(QString, name);
        QFETCH(Scene, playIt);
        MissingSounds fork;
        fork.missing = {number};
        ResourceFork::setApplicationForTesting(&fork);
        QString raised;
        try {
            playIt();
        } catch (const NilObjectException &e) {
            raised = QString::fromStdString(e.what());
        }
        QCOMPARE(raised, QStringLiteral("the resource %1 cannot be loaded").arg(name));
        QCOMPARE(recorded().playsOf(number), 0);
    }

    // SDL's disk driver plays into a file at the pace of a sound card.
    void playsThroughTheDeviceAndReleasesItWhenQuiet() {
        QTemporaryDir played;
        QVERIFY(played.isValid());
        const RealSound real(200ms);
        AudioDevice &device = AudioDevice::instance();
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        qputenv("SDL_AUDIODRIVER", "disk");
        const SoundRef click = ResourceFork::application()->GetSound(168);
        QVERIFY(click);
        QCOMPARE(audioThreads(), QStringList());

        // The second time round the device was released before: it opens again for the sound.
        for (const QString &session : {QStringLiteral("first"), QStringLiteral("after a release")}) {
            const QString output = played.filePath(session);
            qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(output));
            click->Play();
            QTRY_VERIFY(device.isOpen());
            QVERIFY(!audioThreads().isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(device.isIdle(), 5000);
            QVERIFY(!device.isOpen());
            QCOMPARE(audioThreads(), QStringList());
            QFile file(output);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(findSound(samples(file.readAll()), wavSamples(click->data())) >= 0,
                     qPrintable(session + QStringLiteral(": the click is not in what the device played")));
        }
    }

    void deviceThatAppearsLaterIsFoundAtTheNextSound() {
        const RealSound real(100ms);
        AudioDevice &device = AudioDevice::instance();
        const SoundRef click = ResourceFork::application()->GetSound(168);
        QTemporaryDir played;
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(played.filePath(QStringLiteral("later"))));

        qputenv("SDL_AUDIODRIVER", "quillmere-no-such-driver");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^no sound")));
        click->Play();
        QTRY_VERIFY(device.isIdle());
        QVERIFY(!device.isOpen());
        QCOMPARE(audioThreads(), QStringList());

        qputenv("SDL_AUDIODRIVER", "disk");
        click->Play();
        QTRY_VERIFY(device.isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(device.isIdle(), 5000);
        // Said once for the run, not again when the device goes missing once more.
        qputenv("SDL_AUDIODRIVER", "quillmere-no-such-driver");
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        click->Play();
        QTRY_VERIFY(device.isIdle());
        QCoreApplication::processEvents();
    }

    // The disk driver that waits three seconds after each buffer plays as a sound server that has
    // gone away: the click never finishes.
    void deviceThatStopsPlayingIsReleasedAllTheSame() {
        const RealSound real(100ms);
        AudioDevice &device = AudioDevice::instance();
        QTemporaryDir played;
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(played.filePath(QStringLiteral("stuck"))));
        qputenv("SDL_DISKAUDIODELAY", "3000");
        const SoundRef click = ResourceFork::application()->GetSound(168);
        click->Play();
        QTRY_VERIFY(device.isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(device.isIdle(), 8000);
        QVERIFY(!device.isOpen());
        QCOMPARE(audioThreads(), QStringList());
        qunsetenv("SDL_DISKAUDIODELAY");
    }

    void soundLibrariesPrintNothingOfTheirOwn_data() {
        QTest::addColumn<QByteArray>("driver");
        QTest::addColumn<QByteArray>("device");
        QTest::newRow("ALSA without its card") << QByteArray("alsa") << QByteArray("hw:31");
        QTest::newRow("no such driver") << QByteArray("quillmere-no-such-driver") << QByteArray();
    }
    // The real program, on a terminal of its own, until the splash's sound.
    void soundLibrariesPrintNothingOfTheirOwn() {
        QFETCH(QByteArray, driver);
        QFETCH(QByteArray, device);
        QTemporaryDir home;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Qt's own remarks on the offscreen platform (it cannot raise a window) are not the sound's.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("default.warning=false"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QString::fromLatin1(driver));
        environment.insert(QStringLiteral("AUDIODEV"), QString::fromLatin1(device));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUILLMERE_BINARY), {});
        QVERIFY(program.waitForStarted());
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += program.readAllStandardError()).contains("no sound"), 10000);
        // Whatever else the libraries would print comes with it or soon after.
        QTest::qWait(300);
        said += program.readAllStandardError();
        program.kill();
        program.waitForFinished();
        const QList<QByteArray> lines = said.trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith("quillmere: no sound: "), lines.first().constData());
    }
};

QUILLMERE_TEST_MAIN(TestSound)
#include "tst_sound.moc"
