// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "preferences.h"

#include "diagnostics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

std::chrono::milliseconds lockWait = 2s;

// Qt writes a lock's content just after it creates the file; a lock that still names no holder
// after this long was left by a program that ended in between.
constexpr auto unnamedLockAge = 1s;

QByteArray native(const QString &path) { return QFile::encodeName(path); }

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The one line a failed save leaves, beside the one message the user sees.
bool saveFailed(const char *step, const QString &path, const QString &reason) {
    qCWarning(lcQuillmere, "settings not saved: %s failed for %s: %s", step,
              qPrintable(QDir::toNativeSeparators(path)), qPrintable(reason));
    return false;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

enum class PathKind { Missing, RegularFile, Other };

// Follows links, so a link to a regular file counts as one; a dangling link counts as something
// other than a file, since a save would create a file somewhere else.
PathKind kindAt(const QString &path) {
    const QByteArray name = native(path);
    struct stat status {};
    if (::stat(name.constData(), &status) == 0)
        return S_ISREG(status.st_mode) ? PathKind::RegularFile : PathKind::Other;
    if (errno != ENOENT && errno != ENOTDIR)
        return PathKind::Other;
    return ::lstat(name.constData(), &status) == 0 ? PathKind::Other : PathKind::Missing;
}

struct Reading {
    enum Outcome { Absent, Valid, NoSettings, Unreadable, NotAFile };
    Outcome outcome = Absent;
    QJsonObject values;
    int error = 0;
    // The file's owner and mode, when it was opened.
    struct stat status {};
};

// A named pipe would block an ordinary open until a writer comes, and opening a device can have
// effects of its own, so nothing but a regular file is opened, and without blocking in case the
// path changed since it was looked at.
Reading readFile(const QString &path) {
    Reading reading;
    const PathKind kind = kindAt(path);
    if (kind != PathKind::RegularFile) {
        reading.outcome = kind == PathKind::Missing ? Reading::Absent : Reading::NotAFile;
        return reading;
    }
    const Descriptor file(::open(native(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    const auto unreadable = [&reading](int error) {
        reading.outcome = Reading::Unreadable;
        reading.error = error;
        return reading;
    };
    if (file.fd() < 0)
        return errno == ENOENT ? reading : unreadable(errno);
    if (::fstat(file.fd(), &reading.status) != 0)
        return unreadable(errno);
    if (!S_ISREG(reading.status.st_mode)) {
        reading.outcome = Reading::NotAFile;
        return reading;
    }
    // A file this large is no settings file, whatever it holds: it is not read at all, so that a
    // huge one costs start-up neither time nor memory.
    reading.outcome = Reading::NoSettings;
    if (reading.status.st_size > Preferences::sizeLimit)
        return reading;
    QByteArray text;
    char chunk[16384];
    while (text.size() < Preferences::sizeLimit) {
        const auto wanted = std::min<qint64>(qint64(sizeof chunk), Preferences::sizeLimit - text.size());
        const ssize_t got = ::read(file.fd(), chunk, size_t(wanted));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return unreadable(errno);
        if (got == 0)
            break;
        text.append(chunk, got);
    }
    // It may have grown while it was read.
    struct stat after {};
    if (::fstat(file.fd(), &after) != 0 || after.st_size > Preferences::sizeLimit)
        return reading;
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (document.isObject()) {
        reading.outcome = Reading::Valid;
        reading.values = document.object();
    }
    return reading;
}

// The base-directory rules have a relative XDG_CONFIG_HOME ignored: it would name another
// folder from every working folder.
QString configHome() {
    const QString set = qEnvironmentVariable("XDG_CONFIG_HOME");
    return QDir::isAbsolutePath(set) ? set : QDir::homePath() + QStringLiteral("/.config");
}

QString preferencesFile() {
    return configHome() + QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/') +
           QCoreApplication::applicationName() + QStringLiteral(".json");
}

bool olderThan(const struct stat &status, std::chrono::nanoseconds age) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto since = std::chrono::seconds(now.tv_sec - status.st_mtim.tv_sec) +
                       std::chrono::nanoseconds(now.tv_nsec - status.st_mtim.tv_nsec);
    // A time in the future is as doubtful as an old one.
    return since >= age || since <= -age;
}

// Whether a lock's content starts with a process number, as Qt writes it.
bool namesAHolder(int fd) {
    char content[64];
    const ssize_t got = ::read(fd, content, sizeof content);
    if (got <= 0)
        return false;
    const QByteArray text(content, got);
    bool number = false;
    const qint64 pid = text.left(text.indexOf('\n')).trimmed().toLongLong(&number);
    return number && pid > 0;
}

// Qt's lock removes a lock that no program of this machine holds open and locked when it names
// a process of this machine that has ended (or whose number another program now has, or that ran
// before the machine last started), and any such lock more than 30 seconds old, whatever it
// names, another machine's process included. A program ended between creating its lock and
// writing its number into it leaves one that names no one, which only the 30 seconds would free.
// Such a lock, or one that cannot be read, is removed here once it is a second old and no program
// holds it locked: Qt's holders keep an flock() on their lock from before they write it.
void removeUnnamedLock(const QString &lockName) {
    const QByteArray name = native(lockName);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
        !olderThan(status, unnamedLockAge))
        return;
    // The guard Qt itself takes before it removes a stale lock, so that no two removers race.
    QLockFile guard(lockName + QStringLiteral(".rmlock"));
    if (!guard.tryLock(0ms))
        return;
    const Descriptor lock(
        ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (lock.fd() < 0) {
        if (errno == EACCES)
            ::unlink(name.constData());
        return;
    }
    if (namesAHolder(lock.fd()) || ::flock(lock.fd(), LOCK_EX | LOCK_NB) != 0)
        return;
    // Still the file that was looked at, not a lock another saver has made since.
    struct stat now {};
    if (::lstat(name.constData(), &now) == 0 && now.st_dev == status.st_dev && now.st_ino == status.st_ino)
        ::unlink(name.constData());
}

QString lockProblem(const QLockFile &lock, int error) {
    switch (lock.error()) {
    case QLockFile::LockFailedError: {
        qint64 pid = 0;
        QString host;
        QString program;
        if (lock.getLockInfo(&pid, &host, &program))
            return QStringLiteral("held by process %1 (%2) on %3").arg(pid).arg(program, host);
        if (kindAt(lock.fileName()) == PathKind::Other)
            return QStringLiteral("something other than a file stands in its place");
        return QStringLiteral("held, naming no holder");
    }
    case QLockFile::PermissionError:
    case QLockFile::UnknownError:
        return systemError(error);
    case QLockFile::NoError:
        break;
    }
    return {};
}

// A program ended between writing its new copy and putting it in place leaves the copy beside
// the file, named as QSaveFile names its copies. Only a saver, which holds the lock, writes one,
// so while the lock is held any such copy is a leftover.
void removeLeftoverCopies(const QString &fileName) {
    const QFileInfo file(fileName);
    const QRegularExpression copyName(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(file.fileName()) + "\\.[A-Za-z]{6}"));
    const QDir folder = file.dir();
    const QStringList copies = folder.entryList({file.fileName() + QStringLiteral(".??????")},
                                                QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &copy : copies) {
        if (copyName.match(copy).hasMatch())
            ::unlink(native(folder.filePath(copy)).constData());
    }
}

// A save as root over a user's file must leave it that user's, or the user's own next save
// would fail; and the file keeps the mode its owner gave it, setgid and sticky included, which
// QSaveFile does not copy.
bool keepOwnerAndMode(const QSaveFile &copy, const struct stat &old) {
    struct stat made {};
    if (::fstat(copy.handle(), &made) != 0)
        return saveFailed("owner", copy.fileName(), systemError(errno));
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(copy.handle(), old.st_uid, old.st_gid) != 0)
        return saveFailed("owner", copy.fileName(),
                          QStringLiteral("cannot keep %1:%2: ").arg(old.st_uid).arg(old.st_gid) +
                              systemError(errno));
    if (::fchmod(copy.handle(), old.st_mode & 07777) != 0)
        return saveFailed("mode", copy.fileName(), systemError(errno));
    return true;
}

} // namespace

Preferences::Preferences() : m_fileName(preferencesFile()), m_values(readFile(m_fileName).values) {}

QVariant Preferences::copyAppValue(const QString &key) const {
    const QJsonValue value = m_changes.contains(key) ? m_changes.value(key) : m_values.value(key);
    return value.toVariant();
}

void Preferences::setAppValue(const QString &key, const QVariant &value) {
    m_changes.insert(key, QJsonValue::fromVariant(value));
}

bool Preferences::appSynchronize() {
    if (m_changes.isEmpty())
        return true;
    const QString folder = QFileInfo(m_fileName).path();
    if (!QDir().mkpath(folder))
        return saveFailed("folder", folder, systemError(errno));
    // The lock's name is the one other writers of this file take.
    const QString lockName = m_fileName + QStringLiteral(".lock");
    removeUnnamedLock(lockName);
    QLockFile lock(lockName);
    if (!lock.tryLock(lockWait))
        return saveFailed("lock", lockName, lockProblem(lock, errno));
    removeLeftoverCopies(m_fileName);

    // Another writer may have changed the file since it was read.
    const Reading reading = readFile(m_fileName);
    if (reading.outcome == Reading::NotAFile)
        return saveFailed("open", m_fileName, QStringLiteral("not a regular file"));
    if (reading.outcome == Reading::Unreadable)
        return saveFailed("read", m_fileName, systemError(reading.error));
    QJsonObject values = reading.values;
    for (auto it = m_changes.begin(); it != m_changes.end(); ++it)
        values.insert(it.key(), it.value());

    // The new content goes to a file beside the old one, which replaces it only once all of it
    // is on the disk; a save that stops before leaves the old file as it was.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        return saveFailed("open", m_fileName, file.errorString());
    if (reading.outcome != Reading::Absent && !keepOwnerAndMode(file, reading.status))
        return false;
    if (!writeThrough(file, QJsonDocument(values).toJson()))
        return false;
    if (!file.commit())
        return saveFailed("commit", m_fileName, file.errorString());
    m_values = values;
    m_changes = QJsonObject();
    return true;
}

std::chrono::milliseconds Preferences::lockTimeout() { return lockWait; }

void Preferences::setLockTimeout(std::chrono::milliseconds timeout) { lockWait = timeout; }

bool Preferences::writeThrough(QFileDevice &file, const QByteArray &text) {
    // Qt's own text for a write error is "Unknown error" for most of the system's reasons.
    const auto reason = [&file] { return errno != 0 ? systemError(errno) : file.errorString(); };
    errno = 0;
    if (file.write(text) != text.size())
        return saveFailed("write", file.fileName(), reason());
    // A buffered write succeeds whatever the disk holds; the flush is where a full disk shows.
    if (!file.flush())
        return saveFailed("flush", file.fileName(), reason());
    if (::fsync(file.handle()) != 0)
        return saveFailed("sync", file.fileName(), systemError(errno));
    return true;
}

bool Preferences::isNumber(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool Preferences::isString(const QVariant &value) { return value.typeId() == QMetaType::QString; }

int Preferences::integerValue(const QVariant &value) {
    const double number = std::trunc(value.toDouble());
    if (number <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (number >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(number);
}
