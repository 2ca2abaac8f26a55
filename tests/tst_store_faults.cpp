// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include "platform/preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

QString lockPath() { return settingsFile() + QStringLiteral(".lock"); }

QByteArray native(const QString &path) { return QFile::encodeName(path); }

// The owner and the mode of what a path names, links followed.
QByteArray ownerAndMode(const QString &path) {
    struct stat status {};
    if (::stat(native(path).constData(), &status) != 0)
        return "nothing";
    return "owner " + QByteArray::number(status.st_uid) + ":" + QByteArray::number(status.st_gid) + " mode " +
           QByteArray::number(status.st_mode & 07777, 8);
}

// What stands at a path, told so that a device or a pipe is never opened.
QByteArray whatStandsAt(const QString &path) {
    struct stat status {};
    if (::lstat(native(path).constData(), &status) != 0)
        return "nothing";
    if (S_ISLNK(status.st_mode)) {
        const QString target = QFile::symLinkTarget(path);
        return "a link to " + native(target) + ", where stands " + whatStandsAt(target);
    }
    if (S_ISFIFO(status.st_mode))
        return "a named pipe";
    if (S_ISCHR(status.st_mode))
        return "character device " + QByteArray::number(major(status.st_rdev)) + ":" +
               QByteArray::number(minor(status.st_rdev));
    if (S_ISDIR(status.st_mode))
        return "a folder";
    const QByteArray owner = ownerAndMode(path);
    if (status.st_size > 65536)
        return "a file of " + QByteArray::number(qint64(status.st_size)) + " bytes, " + owner;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? "the file " + file.readAll() + ", " + owner
                                          : "an unreadable file, " + owner;
}

QStringList settingsFolderEntries() {
    return QDir(settingsFolder())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The settings path and everything beside it, so that a stray new file would show as well.
QByteArray settingsSnapshot() {
    return whatStandsAt(settingsFile()) + "\nbeside it: " + settingsFolderEntries().join(' ').toUtf8();
}

// The unprivileged user that start-up and Save run as where a row asks for one.
const passwd &nobody() {
    static const passwd user = [] {
        const passwd *found = ::getpwnam("nobody");
        return found ? *found : passwd{};
    }();
    return user;
}

bool giveToNobody(const QString &path) {
    return ::chown(native(path).constData(), nobody().pw_uid, nobody().pw_gid) == 0;
}

// Bytes this process has had from read() and its kin so far.
qint64 bytesRead() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

bool makeOlder(const QString &path, int seconds) {
    timespec times[2] = {};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, native(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

QString linkedFile() { return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/linked.json"); }
QString deviceNode() { return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/null-device"); }

bool writeLock(const QByteArray &pid, const QString &host, const QByteArray &program = "quillmere") {
    QFile lock(lockPath());
    const QByteArray content = pid + "\n" + program + "\n" + host.toUtf8() + "\n";
    return lock.open(QIODevice::WriteOnly) && lock.write(content) == content.size();
}

// A pid that no process has: beyond the largest the kernel hands out.
QByteArray deadPid() {
    QFile max(QStringLiteral("/proc/sys/kernel/pid_max"));
    return max.open(QIODevice::ReadOnly) ? QByteArray::number(max.readAll().trimmed().toLongLong() + 1)
                                         : QByteArray("2147483646");
}

// A long unknown value: the new file is larger than the lock file beside it.
const QByteArray largeStore =
    R"({"cardback": 2, "backround": "&cBCFFC1", "notes": ")" + QByteArray(2000, 'x') + "\"}";
constexpr rlim_t fileSizeLimit = 1024;
const QByteArray withNotes = R"({"cardback": 2, "backround": "&cBCFFC1", "notes": "kept by another tool"})";
// What a program ended between its copy's creation and its rename leaves beside the file.
const QString leftoverCopy = QStringLiteral("Quillmere.json.QBSfFe");
// A folder relative to the working folder, where a relative XDG_CONFIG_HOME would put the file.
const QByteArray relativeConfig = "cfgrel";
const QByteArray elsewhere = R"({"cardback": 1, "backround": "&cFEDAFF"})";

// Each failed save's one line in the program's diagnostics.
QStringList &saveLog() {
    static QStringList lines;
    return lines;
}
QtMessageHandler passOn = nullptr;
void keepSaveLog(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (qstrcmp(context.category, "quillmere") == 0)
        saveLog() << text;
    passOn(type, context, text);
}

} // namespace

class TestStoreFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        Preferences::setLockTimeout(100ms);
        passOn = qInstallMessageHandler(keepSaveLog);
        // A folder that the unprivileged user can reach, wherever the build lies.
        QVERIFY(m_configHome.isValid());
        QVERIFY(QFile::setPermissions(
            m_configHome.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                     QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome.path()));
    }
    void init() {
        cleanup();
        removeSettings();
        recorded().clear();
        saveLog().clear();
    }
    void cleanup() {
        m_heldLock.reset();
        if (!m_mounted.isEmpty() && ::umount2(native(m_mounted).constData(), MNT_DETACH) != 0)
            qWarning("could not unmount %s: %s", native(m_mounted).constData(), std::strerror(errno));
        m_mounted.clear();
    }
    void cleanupTestCase() {
        removeSettings();
        QFile::remove(deviceNode());
        QFile::remove(linkedFile());
    }

    // Each case as a user meets it: start-up reads the store, then Save writes what the
    // application holds. A save either replaces the file whole or leaves everything as it was
    // and says so once.
    void storeFaults_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("startCardback");
        QTest::addColumn<QString>("startColour");
        QTest::addColumn<int>("startBeeps");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("failedStep");
        const QByteArray usual = R"({"cardback": 2, "backround": "&cBCFFC1", "other": [1, "two"]})";
        const QString green = QStringLiteral("&cBCFFC1");
        const QString fallback = QStringLiteral("&cD6F9FF");
        const QString saves;
        QTest::newRow("no fault") << QString() << usual << 2 << green << 0 << true << saves;
        QTest::newRow("disk full") << "disk full" << usual << 2 << green << 0 << false << "flush";
        QTest::newRow("file size limit")
            << "file size limit" << largeStore << 2 << green << 0 << false << "flush";
        QTest::newRow("lock held by a running program")
            << "lock held" << usual << 2 << green << 0 << false << "lock";
        QTest::newRow("fresh lock of another host")
            << "foreign lock" << usual << 2 << green << 0 << false << "lock";
        QTest::newRow("stale lock of this host") << "stale lock" << usual << 2 << green << 0 << true << saves;
        QTest::newRow("empty lock of an ended program")
            << "empty lock" << usual << 2 << green << 0 << true << saves;
        QTest::newRow("empty lock just made")
            << "fresh empty lock" << usual << 2 << green << 0 << false << "lock";
        QTest::newRow("old lock naming a running program")
            << "old live lock" << usual << 2 << green << 0 << false << "lock";
        QTest::newRow("lock path a folder") << "lock folder" << usual << 2 << green << 0 << false << "lock";
        QTest::newRow("leftover copy of an ended save")
            << "leftover copy" << usual << 2 << green << 0 << true << saves;
        QTest::newRow("named pipe") << "pipe" << QByteArray() << 0 << fallback << 1 << false << "open";
        QTest::newRow("link to a regular file") << "file link" << usual << 2 << green << 0 << true << saves;
        QTest::newRow("link to a device")
            << "device link" << QByteArray() << 0 << fallback << 1 << false << "open";
        QTest::newRow("unreadable file")
            << "unreadable" << withNotes << 0 << fallback << 1 << false << "read";
        QTest::newRow("sparse 4 GB file")
            << "huge file" << QByteArray() << 0 << fallback << 1 << true << saves;
        QTest::newRow("relative XDG_CONFIG_HOME")
            << "relative config" << usual << 2 << green << 0 << true << saves;
        QTest::newRow("another user's 0600 file, saved as root")
            << "another owner" << withNotes << 2 << green << 0 << true << saves;
        QTest::newRow("root's file, saved as another user")
            << "root's file" << withNotes << 2 << green << 0 << false << "owner";
        QTest::newRow("setgid and sticky") << "mode 3644" << usual << 2 << green << 0 << true << saves;
        // Only root may replace a file its mode makes read-only.
        QTest::newRow("read-only file, saved as root")
            << "mode 444" << usual << 2 << green << 0 << true << saves;
        QTest::newRow("cardback 7") << QString() << QByteArray(R"({"cardback": 7, "backround": "&cBCFFC1"})")
                                    << 0 << green << 1 << true << saves;
        QTest::newRow("cardback 3") << QString() << QByteArray(R"({"cardback": 3})") << 0 << fallback << 1
                                    << true << saves;
        QTest::newRow("cardback -1") << QString() << QByteArray(R"({"cardback": -1, "x": null})") << 0
                                     << fallback << 1 << true << saves;
        QTest::newRow("cardback 1e308")
            << QString() << QByteArray(R"({"cardback": 1e308})") << 0 << fallback << 1 << true << saves;
    }
    void storeFaults() {
        QFETCH(QString, fault);
        QFETCH(QByteArray, stored);
        QFETCH(int, startCardback);
        QFETCH(QString, startColour);
        QFETCH(int, startBeeps);
        QFETCH(bool, saved);
        QFETCH(QString, failedStep);
        QVERIFY(QDir().mkpath(settingsFolder()));
        if (fault == QLatin1String("disk full") && !mountTmpfs()) {
            const QString why =
                QStringLiteral("no disk to fill: mounting a tmpfs in a mount namespace of the "
                               "test's own failed (%1)")
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
            // Only root (or CAP_SYS_ADMIN) can mount, so a user's own run cannot make the full disk;
            // a run as root that cannot has lost what the case needs.
            if (::geteuid() == 0)
                QFAIL(qPrintable(why + QStringLiteral("; this run is root, so the case must run here: give "
                                                      "the test CAP_SYS_ADMIN (in a container, --cap-add "
                                                      "SYS_ADMIN or --privileged)")));
            QUILLMERE_SKIP_OUTSIDE_CI(why + QStringLiteral("; it needs root or CAP_SYS_ADMIN"));
        }
        const QStringList needRoot{QStringLiteral("another owner"), QStringLiteral("root's file"),
                                   QStringLiteral("mode 444")};
        if (needRoot.contains(fault) && ::geteuid() != 0)
            QUILLMERE_SKIP_OUTSIDE_CI(QStringLiteral(
                "it needs root, who alone can give a file to another user or replace a read-only one"));
        if (!stored.isNull())
            QVERIFY(storeSettings(stored));
        setUpFault(fault);
        if (QTest::currentTestFailed())
            return;

        const QByteArray before = settingsSnapshot();
        const QByteArray ownerBefore = ownerAndMode(settingsFile());
        const qint64 readBeforeStart = bytesRead();
        {
            const Circumstances as(fault, m_configHome.path());
            App::instance().onOpen();
        }
        // However large the file, start-up reads no more than a settings file can hold.
        const qint64 readAtStart = bytesRead() - readBeforeStart;
        QVERIFY2(readAtStart <= Preferences::sizeLimit,
                 qPrintable(QStringLiteral("%1 bytes").arg(readAtStart)));
        QCOMPARE(App::instance().cardbackint, startCardback);
        QCOMPARE(App::instance().backclr, startColour);
        QCOMPARE(recorded().beeps, startBeeps);
        QCOMPARE(settingsSnapshot(), before);

        const qint64 readBeforeSave = bytesRead();
        {
            const LimitedFileSize limit(fault == QLatin1String("file size limit") ? fileSizeLimit
                                                                                  : RLIM_INFINITY);
            const Circumstances as(fault, m_configHome.path());
            App::instance().writeprefs();
        }
        const qint64 readBySave = bytesRead() - readBeforeSave;
        QVERIFY2(readBySave <= Preferences::sizeLimit,
                 qPrintable(QStringLiteral("%1 bytes").arg(readBySave)));
        QCOMPARE(recorded().messages, saved ? QStringList() : QStringList{failedToSave});
        // One line for a failed save, naming the step that failed.
        QCOMPARE(saveLog().size(), saved ? 0 : 1);
        if (!saved) {
            QVERIFY2(saveLog().constFirst().contains(failedStep + QStringLiteral(" failed")),
                     qPrintable(saveLog().constFirst()));
            QCOMPARE(settingsSnapshot(), before);
            return;
        }
        QJsonObject expected = QJsonDocument::fromJson(stored).object();
        expected.insert(QStringLiteral("cardback"), startCardback);
        expected.insert(QStringLiteral("backround"), startColour);
        QCOMPARE(QJsonDocument::fromJson(storedSettings()).object(), expected);
        QCOMPARE(ownerAndMode(settingsFile()), ownerBefore);
        QCOMPARE(settingsFolderEntries(), QStringList{QStringLiteral("Quillmere.json")});
        // A link stays a link; the file it names is replaced.
        QCOMPARE(QFileInfo(settingsFile()).isSymLink(), fault == QLatin1String("file link"));
        if (fault == QLatin1String("relative config")) {
            QFile other(
                m_configHome.filePath(QString::fromLatin1(relativeConfig + "/Vennaro/Quillmere.json")));
            QVERIFY(other.open(QIODevice::ReadOnly));
            QCOMPARE(other.readAll(), elsewhere);
        }
    }

private:
    // Soft file-size limit for the time of a save; a write beyond it fails instead of ending
    // the process.
    class LimitedFileSize {
    public:
        explicit LimitedFileSize(rlim_t limit) {
            if (limit == RLIM_INFINITY)
                return;
            ::getrlimit(RLIMIT_FSIZE, &m_previous);
            m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit limited = m_previous;
            limited.rlim_cur = limit;
            m_active = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
        }
        ~LimitedFileSize() {
            if (!m_active)
                return;
            ::setrlimit(RLIMIT_FSIZE, &m_previous);
            std::signal(SIGXFSZ, m_previousHandler);
        }
        LimitedFileSize(const LimitedFileSize &) = delete;
        LimitedFileSize &operator=(const LimitedFileSize &) = delete;

    private:
        rlimit m_previous{};
        void (*m_previousHandler)(int) = SIG_DFL;
        bool m_active = false;
    };

    // What start-up and Save find where a row asks for it: an unprivileged user (root drops to
    // it for the time being and comes back), or a relative XDG_CONFIG_HOME, with the working
    // folder holding another settings file at that relative path and HOME leading to the usual
    // one.
    class Circumstances {
    public:
        Circumstances(const QString &fault, const QString &configHome) {
            if ((fault == QLatin1String("unreadable") || fault == QLatin1String("root's file")) &&
                ::geteuid() == 0) {
                m_dropped = ::setegid(nobody().pw_gid) == 0 && ::seteuid(nobody().pw_uid) == 0;
                QVERIFY2(m_dropped, std::strerror(errno));
            }
            if (fault == QLatin1String("relative config")) {
                m_environment = {qgetenv("HOME"), qgetenv("XDG_CONFIG_HOME"), QDir::currentPath()};
                qputenv("HOME", QFile::encodeName(configHome + QStringLiteral("/home")));
                qputenv("XDG_CONFIG_HOME", relativeConfig);
                QVERIFY(QDir::setCurrent(configHome));
            }
        }
        ~Circumstances() {
            if (m_dropped && (::seteuid(0) != 0 || ::setegid(0) != 0))
                qFatal("could not become root again: %s", std::strerror(errno));
            if (m_environment) {
                qputenv("HOME", m_environment->home);
                qputenv("XDG_CONFIG_HOME", m_environment->config);
                QDir::setCurrent(m_environment->folder);
            }
        }
        Circumstances(const Circumstances &) = delete;
        Circumstances &operator=(const Circumstances &) = delete;

    private:
        struct Environment {
            QByteArray home;
            QByteArray config;
            QString folder;
        };
        bool m_dropped = false;
        std::optional<Environment> m_environment;
    };

    bool mountTmpfs() {
        // In a mount namespace of the test's own the tmpfs goes with the process, however the
        // process ends, and the machine never sees it.
        static const bool ownNamespace =
            ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        if (!ownNamespace || ::mount("tmpfs", native(settingsFolder()).constData(), "tmpfs",
                                     MS_NOSUID | MS_NODEV, "size=64k,mode=0700") != 0)
            return false;
        m_mounted = settingsFolder();
        return true;
    }

    // Fills the tmpfs page by page and frees one page: room for the lock beside the file, none
    // for a new file.
    static void fillAllButOnePage() {
        const QByteArray page(4096, 'f');
        QString lastWhole;
        for (int n = 0;; ++n) {
            const QString name = settingsFolder() + QStringLiteral("/filler%1").arg(n);
            QFile filler(name);
            if (!filler.open(QIODevice::WriteOnly) || filler.write(page) != page.size() || !filler.flush()) {
                filler.close();
                QFile::remove(name);
                break;
            }
            lastWhole = name;
        }
        QVERIFY(!lastWhole.isEmpty());
        QVERIFY(QFile::remove(lastWhole));
    }

    void setUpFault(const QString &fault) {
        if (fault == QLatin1String("disk full")) {
            fillAllButOnePage();
        } else if (fault == QLatin1String("lock held")) {
            m_heldLock = std::make_unique<QLockFile>(lockPath());
            QVERIFY(m_heldLock->tryLock());
        } else if (fault == QLatin1String("foreign lock")) {
            QVERIFY(writeLock("4242", QStringLiteral("elsewhere.example")));
        } else if (fault == QLatin1String("stale lock")) {
            QVERIFY(writeLock(deadPid(), QSysInfo::machineHostName()));
        } else if (fault == QLatin1String("empty lock") || fault == QLatin1String("fresh empty lock")) {
            QFile lock(lockPath());
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.close();
            if (fault == QLatin1String("empty lock"))
                QVERIFY(makeOlder(lockPath(), 2));
        } else if (fault == QLatin1String("old live lock")) {
            // Written as Qt writes a lock, by a program that runs: this test.
            const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
            QVERIFY(writeLock(QByteArray::number(QCoreApplication::applicationPid()),
                              QSysInfo::machineHostName(), program.toUtf8()));
            QVERIFY(makeOlder(lockPath(), 2));
        } else if (fault == QLatin1String("leftover copy")) {
            QFile copy(settingsFolder() + QLatin1Char('/') + leftoverCopy);
            QVERIFY(copy.open(QIODevice::WriteOnly));
            QVERIFY(copy.write(R"({"cardback": 0})") > 0);
        } else if (fault == QLatin1String("unreadable")) {
            // As root, the file and its folder are the unprivileged user's, who cannot read it.
            QVERIFY(QFile::setPermissions(settingsFile(), QFile::WriteOwner));
            if (::geteuid() == 0)
                QVERIFY(giveToNobody(settingsFolder()) && giveToNobody(settingsFile()));
        } else if (fault == QLatin1String("huge file")) {
            // Sparse: four gigabytes that take no room on the disk.
            QFile huge(settingsFile());
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(qint64(4) << 30));
        } else if (fault == QLatin1String("relative config")) {
            // HOME/.config leads to the usual settings; the working folder holds others.
            QDir(m_configHome.filePath(QString::fromLatin1(relativeConfig))).removeRecursively();
            QVERIFY(QDir().mkpath(m_configHome.filePath(QString::fromLatin1(relativeConfig + "/Vennaro"))));
            QFile other(
                m_configHome.filePath(QString::fromLatin1(relativeConfig + "/Vennaro/Quillmere.json")));
            QVERIFY(other.open(QIODevice::WriteOnly) && other.write(elsewhere) == elsewhere.size());
            QVERIFY(QDir().mkpath(m_configHome.filePath(QStringLiteral("home"))));
            QFile::remove(m_configHome.filePath(QStringLiteral("home/.config")));
            QVERIFY(QFile::link(m_configHome.path(), m_configHome.filePath(QStringLiteral("home/.config"))));
        } else if (fault == QLatin1String("another owner")) {
            QVERIFY(giveToNobody(settingsFile()));
            QVERIFY(QFile::setPermissions(settingsFile(), QFile::ReadOwner | QFile::WriteOwner));
        } else if (fault == QLatin1String("root's file")) {
            QVERIFY(giveToNobody(settingsFolder()));
        } else if (fault.startsWith(QLatin1String("mode "))) {
            QCOMPARE(::chmod(native(settingsFile()).constData(), fault.mid(5).toUInt(nullptr, 8)), 0);
        } else if (fault == QLatin1String("lock folder")) {
            QVERIFY(QDir().mkpath(lockPath()));
        } else if (fault == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(native(settingsFile()).constData(), 0600), 0);
        } else if (fault == QLatin1String("file link")) {
            QFile::remove(linkedFile());
            QVERIFY(QFile::rename(settingsFile(), linkedFile()));
            QVERIFY(QFile::link(linkedFile(), settingsFile()));
        } else if (fault == QLatin1String("device link")) {
            // A device node of the test's own where it may make one (as root), so that a save
            // that went wrong would replace no device of the machine.
            const QString device = deviceNode();
            QFile::remove(device);
            const bool own = ::mknod(native(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
            QVERIFY(QFile::link(own ? device : QStringLiteral("/dev/null"), settingsFile()));
        }
    }

    std::unique_ptr<QLockFile> m_heldLock;
    QString m_mounted;
    QTemporaryDir m_configHome{QDir::tempPath() + QStringLiteral("/quillmere-store-faults-XXXXXX")};
};

QUILLMERE_TEST_MAIN(TestStoreFaults)
#include "tst_store_faults.moc"
