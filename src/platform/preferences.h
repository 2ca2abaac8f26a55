// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

/// The current application's preferences: one JSON file per user, named after the application's
/// organization and name, whose values keep their types (a number, a string and a Boolean stay
/// apart, and a missing key reads as an invalid value).
///
/// A file that is not a JSON object reads as holding no values and stays as it is until the next
/// synchronise after a change replaces it. Keys the program does not know survive a rewrite.
class Preferences {
public:
    Preferences();

    /// The stored value, or an invalid QVariant when the key is not stored.
    QVariant copyAppValue(const QString &key) const;
    /// Records the value for the next synchronise.
    void setAppValue(const QString &key, const QVariant &value);
    /// Writes the recorded values; true when they were written.
    bool appSynchronize();

    /// Where the values are kept.
    QString fileName() const { return m_settings.fileName(); }

    /// Whether a stored value is a number of any kind (a Boolean is not one).
    static bool isNumber(const QVariant &value);
    static bool isString(const QVariant &value);
    /// A number as a 32-bit integer: a fraction is cut toward zero, and a number beyond the
    /// range becomes its nearest end.
    static int integerValue(const QVariant &value);

private:
    QSettings m_settings;
};
