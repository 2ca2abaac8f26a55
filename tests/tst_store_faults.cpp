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

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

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
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? "the file " + file.readAll() : "an unreadable file";
}

QStringList settingsFolderEntries() {
    return QDir(settingsFolder())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The settings path and everything beside it, so that a stray new file would show as well.
QByteArray settingsSnapshot() {
    return whatStandsAt(settingsFile()) + "\nbeside it: " + settingsFolderEntries().join(' ').toUtf8();
}

QString linkedFile() { return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/linked.json"); }
QString deviceNode() { return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/null-device"); }

bool writeLock(const QByteArray &pid, const QString &host) {
    QFile lock(lockPath());
    const QByteArray content = pid + "\nquillmere\n" + host.toUtf8() + "\n";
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

} // namespace

class TestStoreFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Preferences::setLockTimeout(100ms); }
    void init() {
        cleanup();
        removeSettings();
        recorded().clear();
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
        const QByteArray usual = R"({"cardback": 2, "backround": "&cBCFFC1", "other": [1, "two"]})";
        const QString green = QStringLiteral("&cBCFFC1");
        const QString fallback = QStringLiteral("&cD6F9FF");
        QTest::newRow("no fault") << QString() << usual << 2 << green << 0 << true;
        QTest::newRow("disk full") << "disk full" << usual << 2 << green << 0 << false;
        QTest::newRow("file size limit") << "file size limit" << largeStore << 2 << green << 0 << false;
        QTest::newRow("lock held by a running program") << "lock held" << usual << 2 << green << 0 << false;
        QTest::newRow("fresh lock of another host") << "foreign lock" << usual << 2 << green << 0 << false;
        QTest::newRow("stale lock of this host") << "stale lock" << usual << 2 << green << 0 << true;
        QTest::newRow("lock path a folder") << "lock folder" << usual << 2 << green << 0 << false;
        QTest::newRow("named pipe") << "pipe" << QByteArray() << 0 << fallback << 1 << false;
        QTest::newRow("link to a regular file") << "file link" << usual << 2 << green << 0 << true;
        QTest::newRow("link to a device") << "device link" << QByteArray() << 0 << fallback << 1 << false;
        QTest::newRow("cardback 7") << QString() << QByteArray(R"({"cardback": 7, "backround": "&cBCFFC1"})")
                                    << 0 << green << 1 << true;
        QTest::newRow("cardback 3") << QString() << QByteArray(R"({"cardback": 3})") << 0 << fallback << 1
                                    << true;
        QTest::newRow("cardback -1") << QString() << QByteArray(R"({"cardback": -1, "x": null})") << 0
                                     << fallback << 1 << true;
        QTest::newRow("cardback 1e308")
            << QString() << QByteArray(R"({"cardback": 1e308})") << 0 << fallback << 1 << true;
    }
    void storeFaults() {
        QFETCH(QString, fault);
        QFETCH(QByteArray, stored);
        QFETCH(int, startCardback);
        QFETCH(QString, startColour);
        QFETCH(int, startBeeps);
        QFETCH(bool, saved);
        QVERIFY(QDir().mkpath(settingsFolder()));
        if (fault == QLatin1String("disk full") && !mountTmpfs()) {
            const QString why =
                QStringLiteral("no disk to fill: mounting a tmpfs in a mount namespace of the "
                               "test's own failed (%1)")
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
            // Only root (or CAP_SYS_ADMIN) can mount, so a user's own run cannot make the full disk.
            // CI runs as root: there the case must run, and a machine that refuses the mount fails.
            if (::geteuid() != 0 && qEnvironmentVariableIsEmpty("CI"))
                QSKIP(qPrintable(why + QStringLiteral("; it needs root or CAP_SYS_ADMIN, which a run by a "
                                                      "user does not have, so the case runs in CI only")));
            const QString who =
                ::geteuid() == 0 ? QStringLiteral("this run is root") : QStringLiteral("CI is set");
            QFAIL(qPrintable(why +
                             QStringLiteral("; %1, so the case must run here: give the test CAP_SYS_ADMIN "
                                            "(in a container, --cap-add SYS_ADMIN or --privileged)")
                                 .arg(who)));
        }
        if (!stored.isNull())
            QVERIFY(storeSettings(stored));
        setUpFault(fault);
        if (QTest::currentTestFailed())
            return;

        const QByteArray before = settingsSnapshot();
        App::instance().onOpen();
        QCOMPARE(App::instance().cardbackint, startCardback);
        QCOMPARE(App::instance().backclr, startColour);
        QCOMPARE(recorded().beeps, startBeeps);
        QCOMPARE(settingsSnapshot(), before);

        {
            const LimitedFileSize limit(fault == QLatin1String("file size limit") ? fileSizeLimit
                                                                                  : RLIM_INFINITY);
            App::instance().writeprefs();
        }
        QCOMPARE(recorded().messages, saved ? QStringList() : QStringList{failedToSave});
        if (!saved) {
            QCOMPARE(settingsSnapshot(), before);
            return;
        }
        QJsonObject expected = QJsonDocument::fromJson(stored).object();
        expected.insert(QStringLiteral("cardback"), startCardback);
        expected.insert(QStringLiteral("backround"), startColour);
        QCOMPARE(QJsonDocument::fromJson(storedSettings()).object(), expected);
        QCOMPARE(settingsFolderEntries(), QStringList{QStringLiteral("Quillmere.json")});
        // A link stays a link; the file it names is replaced.
        QCOMPARE(QFileInfo(settingsFile()).isSymLink(), fault == QLatin1String("file link"));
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
};

QUILLMERE_TEST_MAIN(TestStoreFaults)
#include "tst_store_faults.moc"
