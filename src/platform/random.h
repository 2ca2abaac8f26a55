// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <random>

/// A random generator. Each one is seeded by the platform when it is made; the program never
/// seeds one itself.
class Random {
public:
    Random();

    /// A uniformly drawn integer from lo to hi, both included.
    int InRange(int lo, int hi);

    /// The one seam through which tests decide the draws: while set, every InRange of every
    /// generator returns what it returns.
    using Source = std::function<int(int lo, int hi)>;
    static void setSourceForTesting(Source source);

private:
    std::mt19937 m_engine;
};
