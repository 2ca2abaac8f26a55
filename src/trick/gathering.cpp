// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gathering.h"

namespace {

// Treats a row choice as a fixed reordering: gather fills kortmix by reading kort through
// gatheredPlace, and dealBack must follow it, overwriting kort from that pile.
constexpr int groupCount = placeCount / groupSize;

// For each row, the group that goes to each block of seven pile positions.
constexpr std::array<std::array<int, groupCount>, groupCount> pileOrder = {{
    {1, 0, 2},
    {0, 1, 2},
    {0, 2, 1},
}};

} // namespace

int gatheredPlace(int row, int pilePosition) {
    if (row < 1 || row > groupCount)
        return -1;
    // For row 3 and pile position 9, block 9 / 7 = 1 selects group 2, so the place is 7 * 2 + 2 =
    // 16.
    const int group = pileOrder[row - 1][pilePosition / groupSize];
    return groupSize * group + pilePosition % groupSize;
}

void gather(const CardRow &kort, int row, CardRow &kortmix, const std::function<void()> &afterEachPosition) {
    if (gatheredPlace(row, 0) < 0)
        return;
    for (int m = 0; m < placeCount; ++m) {
        kortmix[m] = kort[gatheredPlace(row, m)];
        if (afterEachPosition)
            afterEachPosition();
    }
}

void dealBack(const CardRow &kortmix, CardRow &kort) {
    for (int place = 0; place < placeCount; ++place)
        kort[place] = kortmix[dealtPilePosition(place)];
}
