// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include "platform/sound.h"
#include "platform/system.h"

Recorded &recorded() {
    static Recorded record;
    return record;
}

void installTestSeams() {
    setSystemSeams({
        [](const QString &text) { recorded().messages << text; },
        [] { ++recorded().beeps; },
        [](const QString &url) { recorded().urls << url; },
    });
    Sound::setPlayObserver([](const Sound &sound) { recorded().sounds << sound.number(); });
}
