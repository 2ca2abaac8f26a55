// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <cmath>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

std::chrono::milliseconds lockWait = 2s;

enum class PathKind { Missing, RegularFile, Other };

// Follows links, so a link to a regular file counts as one; a dangling link counts as something
// other than a file, since a save would create a file somewhere else.
PathKind kindAt(const QString &path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    if (::stat(native.constData(), &status) == 0)
        return S_ISREG(status.st_mode) ? PathKind::RegularFile : PathKind::Other;
    if (errno != ENOENT && errno != ENOTDIR)
        return PathKind::Other;
    return ::lstat(native.constData(), &status) == 0 ? PathKind::Other : PathKind::Missing;
}

// A named pipe would block an ordinary open until a writer comes, and opening a device can have
// effects of its own, so nothing but a regular file is opened, and without blocking in case the
// path changed since it was looked at.
QJsonObject readObject(const QString &path) {
    if (kindAt(path) != PathKind::RegularFile)
        return {};
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat status {};
    QFile file;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    // Anything but a JSON object holds no values.
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString preferencesFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           QCoreApplication::organizationName() + QLatin1Char('/') + QCoreApplication::applicationName() +
           QStringLiteral(".json");
}

} // namespace

Preferences::Preferences() : m_fileName(preferencesFile()), m_values(readObject(m_fileName)) {}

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
    if (!QDir().mkpath(QFileInfo(m_fileName).path()))
        return false;
    // The lock's name is the one other writers of this file take. Qt breaks a lock left by a
    // process of this host that has ended; any other lock makes the save fail after the wait.
    QLockFile lock(m_fileName + QStringLiteral(".lock"));
    if (!lock.tryLock(lockWait))
        return false;
    if (kindAt(m_fileName) == PathKind::Other)
        return false;

    // Another writer may have changed the file since it was read.
    QJsonObject values = readObject(m_fileName);
    for (auto it = m_changes.begin(); it != m_changes.end(); ++it)
        values.insert(it.key(), it.value());

    // The new content goes to a file beside the old one, which replaces it only once all of it
    // is on the disk; a save that stops before leaves the old file as it was.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly) || !writeThrough(file, QJsonDocument(values).toJson()) ||
        !file.commit())
        return false;
    m_values = values;
    m_changes = QJsonObject();
    return true;
}

std::chrono::milliseconds Preferences::lockTimeout() { return lockWait; }

void Preferences::setLockTimeout(std::chrono::milliseconds timeout) { lockWait = timeout; }

bool Preferences::writeThrough(QFileDevice &file, const QByteArray &text) {
    // A buffered write succeeds whatever the disk holds; the flush is where a full disk shows.
    if (file.write(text) != text.size() || !file.flush())
        return false;
    return ::fsync(file.handle()) == 0;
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
