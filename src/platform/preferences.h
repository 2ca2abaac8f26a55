// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariant>

#include <chrono>

class QFileDevice;

/// The current application's preferences: one JSON file per user, named after the application's
/// organization and name, whose values keep their types (a number, a string and a Boolean stay
/// apart, and a missing key reads as an invalid value).
///
/// Reading the file has one of four outcomes. No file, or a JSON object, whose values are used.
/// A file that holds no settings (not JSON, not an object, or larger than sizeLimit, which is
/// never read past) reads as holding no values and stays as it is until the next synchronise
/// after a change replaces it. A file that is there but cannot be read also reads as holding no
/// values, and is never replaced: the keys it may hold would be lost. Keys the program does not
/// know survive a rewrite. Only a regular file, or a link to one, is read or replaced: anything
/// else at the path reads as no file and is never opened for reading.
class Preferences {
public:
    Preferences();

    /// The stored value, or an invalid QVariant when the key is not stored.
    QVariant copyAppValue(const QString &key) const;
    /// Records the value for the next synchronise.
    void setAppValue(const QString &key, const QVariant &value);
    /// Writes the recorded values over what the file holds then; true when they were written.
    /// The file is either replaced whole, keeping its owner, group and mode, or left exactly as it
    /// was: a save fails when the lock beside the file cannot be taken within lockTimeout(), when
    /// the file is there but cannot be read, when something other than a regular file stands at
    /// the path, when the new copy cannot be given the file's owner and group, and when any write,
    /// flush, sync or the final rename fails. Each failure leaves one line in the program's
    /// diagnostics saying which step failed and why.
    bool appSynchronize();

    /// No settings file comes near this size; a larger file holds no settings.
    static constexpr qint64 sizeLimit = 1024 * 1024;

    /// Where the values are kept.
    QString fileName() const { return m_fileName; }

    /// How long a save waits for another writer's lock; two seconds unless set.
    static std::chrono::milliseconds lockTimeout();
    static void setLockTimeout(std::chrono::milliseconds timeout);

    /// Writes `text` to the open `file` and has it reach the disk; false at the first write,
    /// flush or sync that fails, which it reports in the diagnostics.
    static bool writeThrough(QFileDevice &file, const QByteArray &text);

    /// Whether a stored value is a number of any kind (a Boolean is not one).
    static bool isNumber(const QVariant &value);
    static bool isString(const QVariant &value);
    /// A number as a 32-bit integer: a fraction is cut toward zero, and a number beyond the
    /// range becomes its nearest end.
    static int integerValue(const QVariant &value);

private:
    QString m_fileName;
    QJsonObject m_values;
    QJsonObject m_changes;
};
