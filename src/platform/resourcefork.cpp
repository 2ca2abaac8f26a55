// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resourcefork.h"

#include <QFile>

namespace {

ResourceFork builtIn;
ResourceFork *current = &builtIn;

} // namespace

// The built-in resources are compiled into the binary by Qt's resource system, under
// :/pictures/<number>.png and :/sounds/<number>.wav.
PictureRef ResourceFork::GetPicture(int number) {
    QImage image;
    if (!image.load(QStringLiteral(":/pictures/%1.png").arg(number)))
        return nullptr;
    return std::make_shared<Picture>(std::move(image));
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
