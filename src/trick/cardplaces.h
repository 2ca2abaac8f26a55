// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assetlist.h"

#include <QPoint>

// The main window's twenty-one card places: place i = 7g + j lies in group g (0..2, the groups
// of "Row 1" to "Row 3") at row position j (0..6, from the top).

inline constexpr int placeCount = 21;
inline constexpr int groupSize = 7;

constexpr int groupOf(int place) { return place / groupSize; }
constexpr int rowPositionOf(int place) { return place % groupSize; }

/// The design position of a place. Each group slants to the right, each card covering the
/// lowest 35 pixels of the one above; the third group steps 12 pixels sideways, the others 9.
constexpr QPoint placePosition(int place) {
    const int j = rowPositionOf(place);
    constexpr int groupLeft[] = {61, 169, 295};
    constexpr int groupStep[] = {9, 9, 12};
    const int g = groupOf(place);
    return QPoint(groupLeft[g] + groupStep[g] * j, 81 + 45 * j);
}
