// Square-wave synthesis: a phase accumulator with band-limited edges (PolyBLEP), a one-pole
// low-pass as a small speaker's cone, and a DC blocker.
#include "console/audio/square_synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace oq::console::audio {
namespace {

// The correction that smooths a step of the wave at phase `t` (period 1) for an increment `dt`.
double poly_blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

SquareSynth::SquareSynth(int sample_rate)
    : sample_rate_(sample_rate),
      ms_per_sample_(1000.0 / sample_rate),
      low_pass_gain_(1.0 - std::exp(-2.0 * std::numbers::pi * kLowPassHz / sample_rate)),
      dc_pole_(1.0 - 2.0 * std::numbers::pi * kDcBlockHz / sample_rate) {}

double SquareSynth::play_time(double last_play_at_ms, double at_ms) {
    return std::clamp(last_play_at_ms + kMinStepMs, at_ms, at_ms + kMaxBacklogMs);
}

void SquareSynth::schedule(double at_ms, int freq_hz) {
    const double play_at = play_time(last_play_at_ms_, at_ms);
    last_play_at_ms_ = play_at;
    if (pending_.size() >= kMaxPending) pending_.pop_front();
    pending_.push_back({play_at, freq_hz});
}

void SquareSynth::render(std::span<float> out) {
    for (float& sample : out) {
        while (!pending_.empty() && pending_.front().play_at_ms <= clock_ms_) {
            freq_hz_ = pending_.front().freq_hz;
            pending_.pop_front();
        }
        sample = next_sample();
        clock_ms_ += ms_per_sample_;
    }
}

float SquareSynth::next_sample() {
    double wave = 0.0;
    // A tone the sample rate cannot carry (at or above half of it) stays silent.
    if (freq_hz_ > 0 && 2 * freq_hz_ < sample_rate_) {
        const double dt = static_cast<double>(freq_hz_) / sample_rate_;
        wave = phase_ < 0.5 ? 1.0 : -1.0;
        wave += poly_blep(phase_, dt);
        wave -= poly_blep(std::fmod(phase_ + 0.5, 1.0), dt);
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= 1.0;
    }
    low_pass_state_ += low_pass_gain_ * (kAmplitude * wave - low_pass_state_);
    dc_out_ = low_pass_state_ - dc_in_ + dc_pole_ * dc_out_;
    dc_in_ = low_pass_state_;
    return static_cast<float>(dc_out_);
}

}  // namespace oq::console::audio
