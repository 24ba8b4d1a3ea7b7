// A device that passes every call on to another and, when given a log file, writes the moment of
// every speaker change and frame there: how the benchmarks time tone figures on the real clock.
#pragma once

#include <chrono>
#include <cstdio>
#include <string_view>

#include "console/device.hpp"

namespace oq::testing {

class StampingDevice final : public console::Device {
  public:
    // `log` may be null: then nothing is written.
    StampingDevice(console::Device& inner, std::FILE* log) : inner_(inner), log_(log) {}

    // A line of its own in the log, such as "mark right", at this moment.
    void mark(std::string_view what) {
        stamp("mark", what, 0);
        if (log_ != nullptr) std::fflush(log_);
    }

    // Stamped as the program hands the frame over: when the pacing rules let it go.
    void present(const console::Frame& frame) override {
        stamp("frame", "-", 0);
        inner_.present(frame);
    }
    std::optional<console::Key> poll_key_us(console::Micros wait_us) override {
        return inner_.poll_key_us(wait_us);
    }
    // The blink the inner device draws: a terminal blinks its own cursor, and the console must
    // not wake to turn it.
    BlinkDrawn blink_drawn() const override { return inner_.blink_drawn(); }
    bool take_break() override { return inner_.take_break(); }
    console::Micros now_us() override { return inner_.now_us(); }
    void sleep_us(console::Micros duration_us) override { inner_.sleep_us(duration_us); }
    std::uint64_t time_of_day_seed() override { return inner_.time_of_day_seed(); }
    // Stamped once the change is made: the moment the speaker plays it from.
    void speaker_at(int freq_hz, console::Micros meant_us) override {
        inner_.speaker_at(freq_hz, meant_us);
        stamp("speaker", "-", freq_hz);
    }

    void sound_chosen(bool on) override { inner_.sound_chosen(on); }

  private:
    void stamp(std::string_view kind, std::string_view what, int value) {
        if (log_ == nullptr) return;
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
        std::fprintf(log_, "%lld %.*s %.*s %d\n", static_cast<long long>(us),
                     static_cast<int>(kind.size()), kind.data(), static_cast<int>(what.size()),
                     what.data(), value);
    }

    console::Device& inner_;
    std::FILE* log_;
};

}  // namespace oq::testing
