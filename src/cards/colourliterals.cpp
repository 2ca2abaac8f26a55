// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colourliterals.h"

QColor colourFromLiteral(const QString &literal) {
    if (literal.size() != 8 || !literal.startsWith(QLatin1String("&c")))
        return QColor();
    bool ok = false;
    const uint rgb = literal.mid(2).toUInt(&ok, 16);
    return ok ? QColor::fromRgb(rgb) : QColor();
}

int backgroundColourNumber(const QString &literal) {
    // Exact comparison: the program writes only the six literals as they stand.
    for (int number = 0; number < int(backgroundColours.size()); ++number) {
        if (literal == QLatin1String(backgroundColours[number]))
            return number;
    }
    return -1;
}
