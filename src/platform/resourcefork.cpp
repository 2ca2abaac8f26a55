// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resourcefork.h"

#include <QFile>

namespace {

ResourceFork builtIn;
ResourceFork *current = &builtIn;

} // namespace

// The built-in resources are compiled into the binary by Qt's resource system, under
// :/pictures/<number>.png and :/sounds/<number>.wav; a picture's variants for denser screens
// lie beside it as <number>@2x.png and <number>@3x.png.
PictureRef ResourceFork::GetPicture(int number) {
    QImage image;
    if (!image.load(QStringLiteral(":/pictures/%1.png").arg(number)))
        return nullptr;
    auto picture = std::make_shared<Picture>(std::move(image));
    // A variant is read when it is first drawn: a screen at scale 1 never needs one, and the
    // splash's first picture has to appear at once.
    for (int scale = 2; scale <= Picture::maxScale; ++scale) {
        const QString name = QStringLiteral(":/pictures/%1@%2x.png").arg(number).arg(scale);
        if (QFile::exists(name))
            picture->addVariant(scale, [name] { return QImage(name); });
    }
    return picture;
}

SoundRef ResourceFork::GetSound(int number) {
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(number));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return std::make_shared<Sound>(file.readAll(), number);
}

ResourceFork *ResourceFork::application() { return current; }

void ResourceFork::setApplicationForTesting(ResourceFork *fork) { current = fork; }

void ResourceFork::restoreApplication() { current = &builtIn; }
