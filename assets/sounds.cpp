// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

// Peak level handed to finish() by each sound here: 10^(-3/20) is about 0.708 of full scale.
constexpr double peakDb = -3.0;

// Half a cosine wave from 0 at t = 0 through 0.5 at half the attack to 1 at its end. An attack of
// 0 gives 1 at once without dividing, as t is then not below it. Expects t not to be negative.
double raisedAttack(double t, double attackSeconds) {
    return t < attackSeconds ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / attackSeconds) : 1.0;
}

// The program deals 21 of these 100 ms apart, so the whole sound has to be over well
// before the next one starts.
Signal flick() {
    Signal signal(static_cast<std::size_t>(samplesFor(0.060)));
    // The fixed seed gives the same noise in every run.
    Noise noise(0x51A9);
    Biquad snap = Biquad::bandPass(3400, 0.8);
    Biquad rustle = Biquad::highPass(5500, 0.7);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double t = timeOf(static_cast<int>(i));
        const double n = noise.white();
        const double main = raisedAttack(t, 0.0004) * std::exp(-t / 0.0055);
        // A second, weaker burst 11 ms after the first. The condition is needed because the
        // exponential grows backwards in time: at t = 0 it would be about 39 instead of silence.
        const double flap =
            t > 0.011 ? raisedAttack(t - 0.011, 0.0005) * 0.35 * std::exp(-(t - 0.011) / 0.003) : 0;
        signal[i] = 2.2 * main * snap.process(n) + (0.6 * main + flap) * rustle.process(n);
    }
    // Pitched body under the noise. The 185 Hz ping would last 7 * 9 = 63 ms, so addPing cuts it
    // at the 60 ms end of the signal.
    addPing(signal, 0, 760, 0.22, 0.006, 0.0006);
    addPing(signal, 0, 2150, 0.12, 0.004, 0.0004);
    addPing(signal, 0, 185, 0.18, 0.009, 0.0012);
    // Has to come last, since anything added afterwards would shift the peak and escape the fade.
    finish(signal, 0.010, peakDb);
    return signal;
}

void addShard(Signal &signal, Noise &noise, double start, double amplitude) {
    // Drawing the logarithm evenly gives each octave the same chance; half of the shards fall
    // below about 4650 Hz, the geometric mean of the limits.
    const double hz = std::exp(noise.between(std::log(2400.0), std::log(9000.0)));
    const double decay = noise.between(0.012, 0.05);
    addPing(signal, start, hz, amplitude, decay, 0.0004);
    addPing(signal, start, hz * noise.between(1.35, 1.7), amplitude * 0.5, decay * 0.7, 0.0004);
    // Up to 9000 * 2.8 = 25200 Hz, above half the sample rate, where it would fold back as a false
    // lower tone; hence the limit below. The random number is drawn before the test, so skipping
    // the ping does not shift the numbers for later shards.
    const double third = hz * noise.between(2.3, 2.8);
    if (third < 18000)
        addPing(signal, start, third, amplitude * 0.25, decay * 0.5, 0.0004);
}

Signal glassCrash() {
    Signal signal(static_cast<std::size_t>(samplesFor(1.1)));
    Noise noise(0x6C455);

    // Both filters carry history from sample to sample, so each must see the noise once per sample
    // and in order.
    Biquad body = Biquad::highPass(350, 0.7);
    Biquad glint = Biquad::bandPass(5200, 0.6);
    for (int i = 0; i < static_cast<int>(signal.size()); ++i) {
        const double t = timeOf(i);
        const double n = noise.white();
        // A sharp crack over a slower tail: at 0.11 s the first term is down to about 0.005 while
        // the second still holds 0.074.
        const double envelope =
            raisedAttack(t, 0.0012) * (0.75 * std::exp(-t / 0.022) + 0.2 * std::exp(-t / 0.11));
        signal[i] += envelope * (0.7 * body.process(n) + 1.0 * glint.process(n));
    }
    addPing(signal, 0, 82, 0.45, 0.035, 0.002);
    addPing(signal, 0, 137, 0.25, 0.022, 0.002);

    // The crunch of the pane giving way: many tiny cracks packed into the first moments.
    for (int k = 0; k < 70; ++k) {
        // The exponent crowds the cracks towards the start: a draw of 0.5 lands at 0.057 s, not
        // 0.08 s. Starts stay below 0.16 s, so the amplitude factor never drops under 0.2.
        const double start = 0.16 * std::pow(noise.uniform(), 1.5);
        addPing(signal, start, noise.between(1500, 6500), 0.2 * (1.0 - start / 0.2),
                noise.between(0.002, 0.006), 0.0003);
    }
    // Falling pieces, thinning out and getting quieter.
    for (int k = 0; k < 150; ++k) {
        // Starts range from 0.03 to 0.93 s, with half of them before about 0.31 s.
        const double start = 0.03 + 0.9 * std::pow(noise.uniform(), 1.7);
        addShard(signal, noise, start, 0.32 * std::exp(-start / 0.33) * noise.between(0.3, 1.0));
    }
    // A few larger shards landing late, each with a small bounce.
    for (int k = 0; k < 7; ++k) {
        const double start = noise.between(0.3, 0.85);
        const double amplitude = 0.12 * noise.between(0.6, 1.0);
        addShard(signal, noise, start, amplitude);
        // The bounce draws a pitch of its own. It begins by 0.92 s at the latest, inside the 1.1 s
        // signal.
        addShard(signal, noise, start + noise.between(0.03, 0.07), amplitude * 0.5);
    }
    finish(signal, 0.12, peakDb);
    return signal;
}

Signal chime() {
    Signal signal(static_cast<std::size_t>(samplesFor(0.85)));
    struct Partial {
        double ratio;
        double amplitude;
        double decay;
    };
    // Slightly stretched overtones make the tones sound struck rather than electronic.
    const std::array<Partial, 5> bell{
        {{1.0, 1.0, 0.32}, {2.0, 0.42, 0.2}, {2.76, 0.3, 0.13}, {4.07, 0.14, 0.08}, {5.4, 0.08, 0.05}}};
    const std::array<std::pair<double, double>, 3> notes{{{0.0, 1046.5}, {0.09, 1318.5}, {0.18, 1568.0}}};
    for (const auto &[start, hz] : notes) {
        for (const Partial &p : bell) {
            addPing(signal, start, hz * p.ratio, 0.5 * p.amplitude, p.decay, 0.003);
            // A quieter copy 0.25 % sharp beats slowly against the first, about 2.6 times a second
            // on the lowest partial.
            addPing(signal, start, hz * p.ratio * 1.0025, 0.2 * p.amplitude, p.decay, 0.003);
        }
    }
    // The longest partial would ring for 7 * 0.32 = 2.24 s, well past the end, so this fade is
    // what brings the chime to silence.
    finish(signal, 0.25, peakDb);
    return signal;
}

} // namespace

Signal synthesise(SoundKind kind) {
    switch (kind) {
    case SoundKind::Flick:
        return flick();
    case SoundKind::GlassCrash:
        return glassCrash();
    case SoundKind::Chime:
        return chime();
    }
    return {};
}
