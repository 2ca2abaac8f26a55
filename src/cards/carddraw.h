// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/random.h"

#include <algorithm>
#include <array>

inline constexpr int deckSize = 52;

/// Which card numbers are taken: element n for card number n; element 0 is never used.
using TakenCards = std::array<bool, deckSize + 1>;

/// Draws card numbers 1..52 from `random` until one is not taken, and returns it; marks nothing.
/// The caller keeps at least one card untaken, or the draw would never end.
inline int drawUntakenCard(Random &random, const TakenCards &taken) {
    int card = random.InRange(1, deckSize);
    while (taken[card])
        card = random.InRange(1, deckSize);
    return card;
}

/// How many of the 52 card numbers are not taken.
inline int untakenCount(const TakenCards &taken) {
    return int(std::count(taken.begin() + 1, taken.end(), false));
}
