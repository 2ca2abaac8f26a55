// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// Fixes the byte order whatever the host uses. The explicit length matters because the bytes may
// include zeros.
void appendLe32(QByteArray &bytes, std::uint32_t value) {
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

void appendLe16(QByteArray &bytes, std::uint16_t value) {
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

} // namespace

// Steps the state by a constant and scrambles a copy. The unsigned arithmetic wraps modulo 2^64 by
// definition, so results are the same on every platform.
double Noise::uniform() {
    // splitmix64
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly; the largest result is 1 - 2^-53,
    // so 1 is never reached.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// `w` is the phase step per sample. Dividing all coefficients by a0 here saves process() the
// division. `q` must be above zero and the frequency below half the sample rate.
Biquad Biquad::bandPass(double centreHz, double q) {
    const double w = twoPi * centreHz / sampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    Biquad f;
    f.m_b0 = alpha / a0;
    f.m_b1 = 0;
    f.m_b2 = -alpha / a0;
    f.m_a1 = -2 * std::cos(w) / a0;
    f.m_a2 = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::highPass(double cornerHz, double q) {
    const double w = twoPi * cornerHz / sampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    const double c = std::cos(w);
    Biquad f;
    // The three b coefficients sum to zero, so a constant input fades out completely.
    f.m_b0 = (1 + c) / 2 / a0;
    f.m_b1 = -(1 + c) / a0;
    f.m_b2 = f.m_b0;
    f.m_a1 = -2 * c / a0;
    f.m_a2 = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::lowPass(double cornerHz, double q) {
    const double w = twoPi * cornerHz / sampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    const double c = std::cos(w);
    Biquad f;
    // Here the b coefficients sum to 1 + a1 + a2, so a constant input passes at gain 1.
    f.m_b0 = (1 - c) / 2 / a0;
    f.m_b1 = (1 - c) / a0;
    f.m_b2 = f.m_b0;
    f.m_a1 = -2 * c / a0;
    f.m_a2 = (1 - alpha) / a0;
    return f;
}

double Biquad::process(double x) {
    const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    // The older values must be moved before the newer ones overwrite them. This history ties an
    // object to one stream of samples.
    m_x2 = m_x1;
    m_x1 = x;
    m_y2 = m_y1;
    m_y1 = y;
    return y;
}

int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * sampleRate)); }

double timeOf(int sample) { return static_cast<double>(sample) / sampleRate; }

void addPing(Signal &signal, double start, double hz, double amplitude, double decaySeconds,
             double attackSeconds) {
    // `start` must not be negative, as the index below is not checked against the front of the
    // signal.
    const int first = samplesFor(start);
    // After seven decay times the ping is down to e^-7, about 0.1 %. A ping starting past the end
    // gets a negative length and adds nothing.
    const int length = std::min<int>(samplesFor(decaySeconds * 7), static_cast<int>(signal.size()) - first);
    for (int i = 0; i < length; ++i) {
        const double t = timeOf(i);
        const double attack =
            t < attackSeconds ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / attackSeconds) : 1.0;
        // Adds to what is there, so overlapping pings may exceed 1 until finish() rescales them.
        signal[first + i] += amplitude * attack * std::exp(-t / decaySeconds) * std::sin(twoPi * hz * t);
    }
}

void finish(Signal &signal, double fadeSeconds, double peakDb) {
    const int fade = std::min<int>(samplesFor(fadeSeconds), static_cast<int>(signal.size()));
    for (int i = 0; i < fade; ++i) {
        const double x = static_cast<double>(i) / fade;
        // Counts back from the end: the last sample is multiplied by 0, earlier ones by factors
        // rising towards 1.
        signal[signal.size() - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * x);
    }
    // Measured after the fade, so the level is right even when the loudest sample lay in the faded
    // part.
    double peak = 0;
    for (double s : signal)
        peak = std::max(peak, std::abs(s));
    // An empty or silent signal has no peak to divide by.
    if (peak <= 0)
        return;
    // For -3 dB and a peak of 2.0 the gain is 0.708 / 2, about 0.354.
    const double gain = std::pow(10.0, peakDb / 20.0) / peak;
    for (double &s : signal)
        s *= gain;
}

bool writeWav(const QString &path, const Signal &signal) {
    const auto dataBytes = static_cast<std::uint32_t>(signal.size() * 2);
    QByteArray bytes;
    bytes.append("RIFF");
    // Counts the bytes after this field: 4 for WAVE, 24 for the format chunk and 8 for the data
    // header, then the samples.
    appendLe32(bytes, 36 + dataBytes);
    bytes.append("WAVEfmt ");
    appendLe32(bytes, 16);
    appendLe16(bytes, 1); // PCM
    appendLe16(bytes, 1); // mono
    appendLe32(bytes, sampleRate);
    // Bytes per second, followed by bytes per frame and bits per sample; all three must change
    // together with the sample format.
    appendLe32(bytes, sampleRate * 2);
    appendLe16(bytes, 2);
    appendLe16(bytes, 16);
    bytes.append("data");
    appendLe32(bytes, dataBytes);
    for (double s : signal) {
        // Clamping first keeps the value within 16 bits: 1.0 becomes 32767 and -1.0 becomes
        // -32767.
        const long value = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        appendLe16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
