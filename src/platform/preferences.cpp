// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "preferences.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

// A file that holds no JSON object counts as empty rather than as a format error: QSettings
// keeps a format error for the rest of the object's life, and it would then hide a later
// failure to write.
bool readJson(QIODevice &device, QSettings::SettingsMap &map) {
    const QJsonDocument document = QJsonDocument::fromJson(device.readAll());
    const QJsonObject values = document.object();
    for (auto it = values.begin(); it != values.end(); ++it)
        map.insert(it.key(), it.value().toVariant());
    return true;
}

bool writeJson(QIODevice &device, const QSettings::SettingsMap &map) {
    QJsonObject values;
    for (auto it = map.begin(); it != map.end(); ++it)
        values.insert(it.key(), QJsonValue::fromVariant(it.value()));
    const QByteArray text = QJsonDocument(values).toJson();
    return device.write(text) == text.size();
}

QSettings::Format jsonFormat() {
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return format;
}

} // namespace

Preferences::Preferences()
    : m_settings(jsonFormat(), QSettings::UserScope, QCoreApplication::organizationName(),
                 QCoreApplication::applicationName()) {
    // Only the application's own file: no organization-wide or system-wide values.
    m_settings.setFallbacksEnabled(false);
}

QVariant Preferences::copyAppValue(const QString &key) const { return m_settings.value(key); }

void Preferences::setAppValue(const QString &key, const QVariant &value) { m_settings.setValue(key, value); }

bool Preferences::appSynchronize() {
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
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
