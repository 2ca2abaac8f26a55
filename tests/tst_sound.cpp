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
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

// A PulseAudio server of the test's own, with a sink that plays into nothing. Its socket, state and
// runtime folder lie in a folder of its own, so it needs no session bus and runs as root as well.
class SoundServer {
public:
    SoundServer() {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *folder : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            environment.insert(QString::fromLatin1(folder), m_folder.path());
        m_process.setProcessEnvironment(environment);
    }
    ~SoundServer() { stop(); }
    SoundServer(const SoundServer &) = delete;
    SoundServer &operator=(const SoundServer &) = delete;

    /// Starts it and waits until it takes clients; false where this machine cannot run one.
    bool start() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty() || !m_folder.isValid())
            return false;
        QFile::remove(socket());
        m_log.clear();
        m_process.start(program,
                        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                         QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--system=false"),
                         QStringLiteral("--use-pid-file=false"), QStringLiteral("--log-target=stderr"),
                         QStringLiteral("--log-level=info"), QStringLiteral("-L"),
                         QStringLiteral("module-null-sink"), QStringLiteral("-L"),
                         QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket()});
        if (!m_process.waitForStarted())
            return false;
        QElapsedTimer starting;
        starting.start();
        while (!log().contains("Daemon startup complete") && m_process.state() == QProcess::Running &&
               starting.elapsed() < 10000)
            m_process.waitForReadyRead(100);
        return log().contains("Daemon startup complete");
    }
    /// Ends it at once, as a crash would.
    void stop() {
        m_process.kill();
        m_process.waitForFinished();
    }
    QByteArray address() const { return "unix:" + QFile::encodeName(socket()); }
    /// The streams that clients have opened in it since it started.
    int streams() { return int(log().count("Created input")); }

private:
    QString socket() const { return m_folder.filePath(QStringLiteral("native")); }
    const QByteArray &log() { return m_log += m_process.readAll(); }

    QTemporaryDir m_folder;
    QProcess m_process;
    QByteArray m_log;
};

// A socket that takes connections, as the system does on its behalf, and never answers them.
class SilentSocket {
public:
    explicit SilentSocket(const QString &path) : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (m_fd < 0 || std::size_t(name.size()) >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        m_listening = ::bind(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
                      ::listen(m_fd, 16) == 0;
    }
    ~SilentSocket() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SilentSocket(const SilentSocket &) = delete;
    SilentSocket &operator=(const SilentSocket &) = delete;

    bool isListening() const { return m_listening; }

private:
    int m_fd;
    bool m_listening = false;
};

// A setting of a test row, "%1" standing for a folder of the test's own.
QString inFolder(const QString &value, const QString &folder) {
    return value.contains(QLatin1String("%1")) ? value.arg(folder) : value;
}

// The test's child program with these additions to the environment.
QProcessEnvironment childEnvironment(const QStringList &settings, const QString &folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &setting : settings) {
        const qsizetype equals = setting.indexOf(u'=');
        environment.insert(setting.left(equals), inFolder(setting.mid(equals + 1), folder));
    }
    return environment;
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

    // SDL's disk driver fails as its file fills, as a device whose sound server went away does:
    // the next sound opens a new device rather than wait for the quiet to end.
    void deviceThatFailsIsReleasedAtOnce() {
        const RealSound real(2000ms);
        AudioDevice &device = AudioDevice::instance();
        QTemporaryDir played;
        const QString output = played.filePath(QStringLiteral("after the failure"));
        const SoundRef click = ResourceFork::application()->GetSound(168);
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", "/dev/full");
        click->Play();
        QTest::qWait(300);
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(output));
        click->Play();
        // Well before the old device's quiet and the grace for stuck sounds were over.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(output), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(device.isIdle(), 8000);
        QFile file(output);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(findSound(samples(file.readAll()), wavSamples(click->data())) >= 0);
    }

    // A real sound server, killed while a burst of clicks plays and started again at once: the
    // burst reaches the new server. The sanitizers see the real driver here.
    void soundServerRestartedInABurst() {
        SoundServer server;
        // CI installs PulseAudio for this case.
        if (!server.start())
            QUILLMERE_SKIP_OUTSIDE_CI(QStringLiteral("no PulseAudio server started (scripts/setup-debian "
                                                     "--tests installs it)"));
        const RealSound real(500ms);
        AudioDevice &device = AudioDevice::instance();
        qputenv("SDL_AUDIODRIVER", "pulseaudio");
        qputenv("PULSE_SERVER", server.address());
        const SoundRef click = ResourceFork::application()->GetSound(168);
        click->Play();
        QTRY_COMPARE(server.streams(), 1);
        QVERIFY(device.isOpen());

        server.stop();
        QVERIFY(server.start());
        // A deal's worth of clicks, one every tenth of a second.
        for (int round = 0; round < 30 && server.streams() == 0; ++round) {
            click->Play();
            QTest::qWait(100);
        }
        QCOMPARE(server.streams(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(device.isIdle(), 5000);
        qunsetenv("PULSE_SERVER");
    }

    void quitWhileTheDriverHoldsTheSoundThread_data() {
        QTest::addColumn<QStringList>("settings");
        QTest::newRow("a sound server that never answers") << QStringList{
            QStringLiteral("SDL_AUDIODRIVER=pulseaudio"), QStringLiteral("PULSE_SERVER=unix:%1/silent")};
        QTest::newRow("a device that waits 3 s after each buffer")
            << QStringList{QStringLiteral("SDL_AUDIODRIVER=disk"), QStringLiteral("SDL_DISKAUDIODELAY=3000"),
                           QStringLiteral("SDL_DISKAUDIOFILE=%1/played")};
    }
    // The whole way out of a process of its own, from File > Quit: the program does not wait for
    // the sound thread's driver.
    void quitWhileTheDriverHoldsTheSoundThread() {
        QFETCH(QStringList, settings);
        QTemporaryDir folder;
        const SilentSocket silent(folder.filePath(QStringLiteral("silent")));
        QVERIFY(silent.isListening());
        QProcess child;
        child.setProcessEnvironment(childEnvironment(settings, folder.path()));
        child.start(QStringLiteral(QUILLMERE_SOUNDCHILD), {QStringLiteral("quit")});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        while (!said.contains("quitting") && child.waitForReadyRead(10000))
            said += child.readAllStandardOutput();
        QVERIFY2(said.contains("quitting"), said.constData());
        QElapsedTimer quitting;
        quitting.start();
        QVERIFY(child.waitForFinished(10000));
        const qint64 took = quitting.elapsed();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        // Generous for a loaded machine, and far below the driver's hold.
        QVERIFY2(took < 500, qPrintable(QStringLiteral("the program took %1 ms to end").arg(took)));
    }

    void threadsOfOneDeal_data() {
        QTest::addColumn<QStringList>("settings");
        QTest::newRow("no sound library")
            << QStringList{QStringLiteral("LD_LIBRARY_PATH=") + QStringLiteral(QUILLMERE_HOLLOW_MIXER)};
        QTest::newRow("no sound server") << QStringList{QStringLiteral("SDL_AUDIODRIVER=pulseaudio"),
                                                        QStringLiteral("PULSE_SERVER=unix:%1/none")};
        QTest::newRow("no sound card")
            << QStringList{QStringLiteral("SDL_AUDIODRIVER=alsa"), QStringLiteral("AUDIODEV=hw:31")};
        QTest::newRow("a device") << QStringList{QStringLiteral("SDL_AUDIODRIVER=disk"),
                                                 QStringLiteral("SDL_DISKAUDIOFILE=%1/played")};
    }
    // Counted by the child from the press of Go! to the deal's end; without a device it is tried
    // again at most once a second, and no sound starts a thread of its own.
    void threadsOfOneDeal() {
        QFETCH(QStringList, settings);
        QTemporaryDir folder;
        QProcess child;
        child.setProcessEnvironment(childEnvironment(settings, folder.path()));
        child.start(QStringLiteral(QUILLMERE_SOUNDCHILD), {QStringLiteral("deal")});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitCode(), 0);
        const QByteArray said = child.readAllStandardOutput().trimmed();
        const QRegularExpressionMatch counted =
            QRegularExpression(QStringLiteral("^threads (\\d+) cards 21$")).match(QString::fromUtf8(said));
        QVERIFY2(counted.hasMatch(), said.constData());
        const int threads = counted.captured(1).toInt();
        QVERIFY2(threads <= 3, qPrintable(QStringLiteral("%1 threads started in one deal").arg(threads)));
    }

    void soundLibrariesPrintNothingOfTheirOwn_data() {
        QTest::addColumn<QByteArray>("driver");
        QTest::addColumn<QByteArray>("device");
        // Where the libraries are looked for first.
        QTest::addColumn<QString>("libraries");
        QTest::addColumn<QString>("cause");
        QTest::newRow("ALSA without its card")
            << QByteArray("alsa") << QByteArray("hw:31") << QString() << "ALSA: Couldn't open audio device";
        QTest::newRow("no such driver") << QByteArray("quillmere-no-such-driver") << QByteArray() << QString()
                                        << "'quillmere-no-such-driver' not available";
        QTest::newRow("a mixer without its functions")
            << QByteArray() << QByteArray() << QUILLMERE_HOLLOW_MIXER
            << "undefined symbol: Mix_OpenAudioDevice";
        QTest::newRow("an SDL without what the mixer needs")
            << QByteArray() << QByteArray() << QUILLMERE_HOLLOW_SDL << "undefined symbol: SDL_";
        QTest::newRow("a mixer that is no library") << QByteArray() << QByteArray() << "%1/broken"
                                                    << "broken/libSDL2_mixer-2.0.so.0: file too short";
    }
    // The real program, on a terminal of its own, until the splash's sound: one line, which names
    // the cause that the loader or SDL gave.
    void soundLibrariesPrintNothingOfTheirOwn() {
        QFETCH(QByteArray, driver);
        QFETCH(QByteArray, device);
        QFETCH(QString, libraries);
        QFETCH(QString, cause);
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("broken")));
        QFile broken(home.filePath(QStringLiteral("broken/libSDL2_mixer-2.0.so.0")));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("not a library\n") > 0);
        broken.close();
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
        if (!libraries.isEmpty())
            environment.insert(QStringLiteral("LD_LIBRARY_PATH"), inFolder(libraries, home.path()));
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
        QVERIFY2(lines.first().contains(cause.toUtf8()), lines.first().constData());
    }
};

QUILLMERE_TEST_MAIN(TestSound)
#include "tst_sound.moc"
