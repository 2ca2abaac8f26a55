// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cardplaces.h"

#include <array>
#include <functional>

// How an answer moves the twenty-one cards: the three groups are gathered into one pile with the
// named group in the middle, and the pile is dealt back one card to each group in turn. Nothing
// here is random.

/// Twenty-one card numbers, one for each place or each pile position.
using CardRow = std::array<int, placeCount>;

/// The place whose card the gathering for `row` (1, 2 or 3) puts at `pilePosition`: the named
/// group goes to pile positions 7..13, the other two keep their order around it. -1 when `row`
/// is none of 1..3.
int gatheredPlace(int row, int pilePosition);

/// Gathers `kort` into `kortmix` over the pile positions in ascending order, calling
/// `afterEachPosition` after each one. For a row other than 1..3 it gathers nothing and leaves
/// `kortmix` as it was.
void gather(const CardRow &kort, int row, CardRow &kortmix,
            const std::function<void()> &afterEachPosition = {});

/// The pile position that the deal back brings to `place`: pile position m lands in group
/// m mod 3 at row position m div 3.
constexpr int dealtPilePosition(int place) { return 3 * rowPositionOf(place) + groupOf(place); }

/// Deals the pile `kortmix` back into `kort`, in place order and all at once.
void dealBack(const CardRow &kortmix, CardRow &kort);
