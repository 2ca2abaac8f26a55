// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assettable.h"

#include <QString>

#include <cstdint>
#include <vector>

constexpr int sampleRate = 44100;

using Signal = std::vector<double>;

// A small generator of our own so that the sounds come out the same with any standard
// library (std:: distributions may differ from one implementation to the next).
class Noise {
public:
    explicit Noise(std::uint64_t seed) : m_state(seed) {}
    double uniform(); // [0, 1)
    double between(double low, double high) { return low + (high - low) * uniform(); }
    double white() { return 2.0 * uniform() - 1.0; }

private:
    std::uint64_t m_state;
};

// Second-order filter after the usual audio-cookbook formulas.
class Biquad {
public:
    static Biquad bandPass(double centreHz, double q);
    static Biquad highPass(double cornerHz, double q);
    static Biquad lowPass(double cornerHz, double q);
    double process(double x);

private:
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

int samplesFor(double seconds);
double timeOf(int sample);

// Adds a decaying sine starting at `start` seconds, with a short raised attack so the
// onset does not click.
void addPing(Signal &signal, double start, double hz, double amplitude, double decaySeconds,
             double attackSeconds = 0.0015);

// Smooth fade to silence over the last `fadeSeconds`, then scale so the peak sits at `peakDb`.
void finish(Signal &signal, double fadeSeconds, double peakDb);

bool writeWav(const QString &path, const Signal &signal);

// sounds.cpp
Signal synthesise(SoundKind kind);
