// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
// How much of a splash fade's 5 ms tick the brightness step takes on the title picture, at each
// scale the picture is drawn at, whole and fractional: the shifted copy and its pixels as they
// are drawn at that scale.
#include "cards/resources.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cmath>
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
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        const int wanted = int(std::ceil(ratio));
        if (picture->variantScale(ratio) != wanted) {
            std::printf("brightness at %gx: the picture has no %dx variant\n", ratio, wanted);
            onTarget = false;
            continue;
        }
        // A fractional scale is made once, on first use; every step after it shifts those pixels.
        QElapsedTimer clock;
        clock.start();
        const QImage &pixels = picture->drawable(ratio);
        const double firstMs = double(clock.nsecsElapsed()) / 1e6;
        clock.start();
        long long checksum = 0;
        for (int call = 0; call < calls; ++call) {
            const double offset = call % 256 - 255;
            const PictureRef shifted = picture->changeBrightnessLinear(offset, offset, offset);
            checksum += shifted->drawable(ratio).constBits()[call % 1000];
        }
        const double perCallMs = double(clock.nsecsElapsed()) / 1e6 / calls;
        std::printf("brightness at %gx on %dx%d: %.3f ms per step, %.1f %% of the %.0f ms fade tick, "
                    "target under %.1f ms (first use %.2f ms; checksum %lld)\n",
                    ratio, pixels.width(), pixels.height(), perCallMs, 100.0 * perCallMs / tickMs, tickMs,
                    targetMs, firstMs, checksum);
        onTarget = onTarget && perCallMs < targetMs;
    }
    return onTarget ? 0 : 1;
}
