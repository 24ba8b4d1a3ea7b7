// The PC speaker as a pure renderer: speaker changes stamped with the program's clock become the
// samples of a softened square wave. No device and no threads, so tests can render into a buffer.
#pragma once

#include <cstddef>
#include <deque>
#include <span>

namespace oq::console::audio {

class SquareSynth {
  public:
    // Each speaker change sounds for at least this long. The program can change the tone many
    // times within one audio period (the rejection sweep makes 491 changes with no pause); played
    // as stamped, all but the last would vanish. Held for this minimum, a burst of changes plays
    // as a short sweep: 491 steps take about 0.2 s. Changes with pauses between them are untouched.
    static constexpr double kMinStepMs = 0.4;
    // A burst never drags the later sound further behind its stamp than this.
    static constexpr double kMaxBacklogMs = 300.0;
    // Changes waiting beyond this many (the audio device stalled) drop the oldest.
    static constexpr std::size_t kMaxPending = 8192;

    // The speaker's level, and its filters: a small speaker gives up above a few kHz, which
    // softens the square's edges; the DC blocker sits below the lowest tone (the sweep ends at
    // 20 Hz). The browser's speaker is built from the same figures.
    static constexpr double kAmplitude = 0.3;
    static constexpr double kLowPassHz = 5000.0;
    static constexpr double kDcBlockHz = 10.0;

    // When a change stamped `at_ms` plays, the change before it playing at `last_play_at_ms`:
    // at its stamp, but at least kMinStepMs after the one before and at most kMaxBacklogMs late.
    static double play_time(double last_play_at_ms, double at_ms);

    explicit SquareSynth(int sample_rate);

    // The speaker plays `freq_hz` (0: silence) from program time `at_ms` on. Stamps never go back.
    void schedule(double at_ms, int freq_hz);

    // Fills `out` with the next samples; the first is at program time clock_ms().
    void render(std::span<float> out);

    double clock_ms() const { return clock_ms_; }
    // Moves the program time of the next sample (to follow the audio device's clock).
    void set_clock(double ms) { clock_ms_ = ms; }

    std::size_t pending() const { return pending_.size(); }
    int sample_rate() const { return sample_rate_; }

  private:
    struct Change {
        double play_at_ms;
        int freq_hz;
    };

    float next_sample();

    int sample_rate_;
    double ms_per_sample_;
    std::deque<Change> pending_;
    double last_play_at_ms_ = -1e300;

    int freq_hz_ = 0;
    double phase_ = 0.0;  // 0..1 through the wave's period, kept across changes (no clicks)
    double low_pass_state_ = 0.0;
    double dc_in_ = 0.0, dc_out_ = 0.0;
    double low_pass_gain_;
    double dc_pole_;
    double clock_ms_ = 0.0;
};

}  // namespace oq::console::audio
