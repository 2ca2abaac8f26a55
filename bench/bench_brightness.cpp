// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
// How much of a splash fade's 5 ms tick the brightness operation takes on the title picture.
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
    QElapsedTimer clock;
    clock.start();
    long long checksum = 0;
    for (int call = 0; call < calls; ++call) {
        const PictureRef shifted =
            picture->changeBrightnessLinear(call % 256 - 255, call % 256 - 255, call % 256 - 255);
        checksum += shifted->image().constBits()[call % 1000];
    }
    const double perCallMs = double(clock.nsecsElapsed()) / 1e6 / calls;
    std::printf("brightness on %dx%d: %.3f ms per call, %.1f %% of the %.0f ms fade tick (checksum %lld)\n",
                picture->width(), picture->height(), perCallMs, 100.0 * perCallMs / tickMs, tickMs, checksum);
    return 0;
}
