// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/random.h"
#include "testsupport.h"

#include <QtGlobal>

#include <functional>
#include <random>

/// The face picture of card number `card`, as the card face table shows it.
/// Decides every draw while it lives. A draw loop that can no longer end stops the test with a
/// message instead of hanging it.
class GuardedDraws {
public:
    /// Draws from a generator with a fixed seed, so a failing run can be repeated.
    explicit GuardedDraws(unsigned seed) : m_engine(seed) {
        install([this](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_engine); });
    }
    /// Draws whatever `script` returns for the draw number 0, 1, 2, ... of the test.
    explicit GuardedDraws(std::function<int(int draw)> script) {
        install([this, script = std::move(script)](int, int) { return script(m_draws - 1); });
    }
    ~GuardedDraws() { Random::setSourceForTesting({}); }
    GuardedDraws(const GuardedDraws &) = delete;
    GuardedDraws &operator=(const GuardedDraws &) = delete;

    /// Whether every draw asked for a number from 1 to 52, both included.
    bool onlyWholeDeck() const { return m_onlyWholeDeck; }

private:
    static constexpr int drawLimit = 100000;

    void install(std::function<int(int, int)> source) {
        Random::setSourceForTesting([this, source = std::move(source)](int lo, int hi) {
            if (++m_draws > drawLimit)
                qFatal("the draw loop does not end");
            m_onlyWholeDeck = m_onlyWholeDeck && lo == 1 && hi == 52;
            return source(lo, hi);
        });
    }

    std::mt19937 m_engine;
    int m_draws = 0;
    bool m_onlyWholeDeck = true;
};
