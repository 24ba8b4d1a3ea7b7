// The speaker's synthesis on known tone sequences: frequencies read from zero crossings,
// durations from the first and last crossing of each tone.
#include "console/audio/square_synth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using oq::console::audio::SquareSynth;

constexpr int kRate = 48000;

struct Rendered {
    std::vector<float> samples;
    double ms_at(std::size_t i) const { return 1000.0 * static_cast<double>(i) / kRate; }
};

Rendered render(SquareSynth& synth, double total_ms) {
    Rendered r;
    r.samples.resize(static_cast<std::size_t>(total_ms * kRate / 1000.0));
    synth.render(r.samples);
    return r;
}

// Times (ms) at which the signal changes sign; tiny values near zero count as neither sign.
std::vector<double> crossings(const Rendered& r, double from_ms, double to_ms) {
    std::vector<double> at;
    int last_sign = 0;
    for (std::size_t i = 0; i < r.samples.size(); ++i) {
        const double t = r.ms_at(i);
        if (t < from_ms || t > to_ms) continue;
        const int sign = r.samples[i] > 1e-3f ? 1 : (r.samples[i] < -1e-3f ? -1 : 0);
        if (sign == 0) continue;
        if (last_sign != 0 && sign != last_sign) at.push_back(t);
        last_sign = sign;
    }
    return at;
}

double frequency_between(const Rendered& r, double from_ms, double to_ms) {
    const auto c = crossings(r, from_ms, to_ms);
    if (c.size() < 2) return 0.0;
    return 1000.0 * static_cast<double>(c.size() - 1) / (2.0 * (c.back() - c.front()));
}

TEST(SquareSynth, TonesKeepTheirFrequenciesAndTheirTiming) {
    // A click, a pause, a rise of two steps: as the game plays them, stamped with its clock.
    struct Tone {
        double from_ms, to_ms;
        int freq_hz;
    };
    const Tone tones[] = {{10, 50, 350}, {100, 155, 523}, {155, 210, 1046}};
    SquareSynth synth(kRate);
    synth.schedule(10, 350);
    synth.schedule(50, 0);
    synth.schedule(100, 523);
    synth.schedule(155, 1046);
    synth.schedule(210, 0);
    const Rendered r = render(synth, 300);

    for (const Tone& t : tones) {
        const double period_ms = 1000.0 / t.freq_hz;
        EXPECT_NEAR(frequency_between(r, t.from_ms + 1, t.to_ms - 1), t.freq_hz, t.freq_hz * 0.01)
            << t.freq_hz << " Hz";
        const auto c = crossings(r, t.from_ms, t.to_ms);
        ASSERT_FALSE(c.empty());
        EXPECT_NEAR(c.front(), t.from_ms, period_ms) << t.freq_hz << " Hz starts late";
        EXPECT_NEAR(c.back(), t.to_ms, period_ms) << t.freq_hz << " Hz ends early";
    }
    EXPECT_TRUE(crossings(r, 52, 98).empty()) << "the pause is not silent";
    EXPECT_TRUE(crossings(r, 213, 300).empty()) << "the end is not silent";
}

TEST(SquareSynth, PhaseRunsOnAcrossAFrequencyChange) {
    // A restarted phase would leave a half-wave shorter than either tone's.
    SquareSynth synth(kRate);
    synth.schedule(0, 440);
    synth.schedule(51.36, 660);  // just after a falling edge of the 440 Hz wave
    const Rendered r = render(synth, 100);
    const auto c = crossings(r, 2, 100);
    const double shortest_half_wave = 1000.0 / 660 / 2;
    for (std::size_t i = 1; i < c.size(); ++i) {
        EXPECT_GE(c[i] - c[i - 1], shortest_half_wave - 0.05) << "at " << c[i] << " ms";
    }
}

TEST(SquareSynth, HasNoDcOffset) {
    SquareSynth synth(kRate);
    synth.schedule(0, 200);
    const Rendered r = render(synth, 1000);
    double sum = 0;
    for (float s : r.samples) sum += s;
    EXPECT_NEAR(sum / r.samples.size(), 0.0, 0.005);
}

TEST(SquareSynth, ToneAboveHalfTheSampleRateIsSilent) {
    SquareSynth synth(kRate);
    synth.schedule(0, kRate / 2 + 100);
    const Rendered r = render(synth, 50);
    for (float s : r.samples) ASSERT_EQ(s, 0.0f);
}

TEST(SquareSynth, BurstOfChangesWithoutPausePlaysAsAHeardSweep) {
    // The rejection sweep: 491 steps from 1000 Hz down to 20 Hz, then silence, all at once.
    SquareSynth synth(kRate);
    for (int i = 500; i >= 10; --i) synth.schedule(10, 2 * i);
    synth.schedule(10, 0);
    const Rendered r = render(synth, 600);
    const auto c = crossings(r, 0, 600);
    ASSERT_GE(c.size(), 4u);
    const double heard_ms = c.back() - c.front();
    EXPECT_GE(heard_ms, 100);
    EXPECT_LE(heard_ms, 300);
    EXPECT_GT(frequency_between(r, c.front(), c.front() + 20), 700) << "starts high";
    EXPECT_LT(frequency_between(r, c.back() - 60, c.back()), 200) << "ends low";
}

TEST(SquareSynth, LaterToneAfterABurstPlaysAtItsStamp) {
    SquareSynth synth(kRate);
    for (int i = 0; i < 100; ++i) synth.schedule(0, 300 + i);
    synth.schedule(0, 0);
    synth.schedule(200, 800);  // well after the burst has played out
    const Rendered r = render(synth, 260);
    const auto c = crossings(r, 150, 260);
    ASSERT_FALSE(c.empty());
    EXPECT_NEAR(c.front(), 200, 1000.0 / 800);
}

}  // namespace
