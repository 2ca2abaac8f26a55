// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
// How much of a splash fade's 5 ms tick the brightness step takes on the title picture, at each
// scale the picture is drawn at: the shifted copy and its pixels at that scale.
#include "cards/resources.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    const PictureRef picture = splash();
    if (!picture)
        return 1;
    constexpr int calls = 2000;
    constexpr double tickMs = 5.0;
    // A tenth of the tick leaves the rest for painting and for a loaded machine.
    constexpr double targetMs = tickMs / 10;
    bool onTarget = true;
    for (int scale = 1; scale <= Picture::maxScale; ++scale) {
        if (picture->variantScale(scale) != scale) {
            std::printf("brightness at %dx: the picture has no such variant\n", scale);
            onTarget = false;
            continue;
        }
        QElapsedTimer clock;
        clock.start();
        long long checksum = 0;
        for (int call = 0; call < calls; ++call) {
            const double offset = call % 256 - 255;
            const PictureRef shifted = picture->changeBrightnessLinear(offset, offset, offset);
            checksum += shifted->image(scale).constBits()[call % 1000];
        }
        const double perCallMs = double(clock.nsecsElapsed()) / 1e6 / calls;
        const QImage &pixels = picture->image(scale);
        std::printf("brightness at %dx on %dx%d: %.3f ms per step, %.1f %% of the %.0f ms fade tick, "
                    "target under %.1f ms (checksum %lld)\n",
                    scale, pixels.width(), pixels.height(), perCallMs, 100.0 * perCallMs / tickMs, tickMs,
                    targetMs, checksum);
        onTarget = onTarget && perCallMs < targetMs;
    }
    return onTarget ? 0 : 1;
}
