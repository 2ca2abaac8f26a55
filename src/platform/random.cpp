// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "random.h"

namespace {

// Draws come from each generator's own engine, unless the test source shared by the whole program
// is set.
Random::Source &testSource() {
    static Random::Source source;
    return source;
}

std::mt19937 seededEngine() {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937(seed);
}

} // namespace

// A generator made while a source is set keeps the engine's default seed, so its later draws
// repeat from run to run.
Random::Random() : m_engine(testSource() ? std::mt19937() : seededEngine()) {}

void Random::setSourceForTesting(Source source) { testSource() = std::move(source); }

int Random::InRange(int lo, int hi) {
    if (testSource())
        return testSource()(lo, hi);
    // The distribution requires lo <= hi.
    return std::uniform_int_distribution<int>(lo, hi)(m_engine);
}
