// The plain device's ports in memory: lines given in advance, the text written, the speaker's
// changes and the real pauses asked for.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "console/plain/line_keys.hpp"
#include "console/plain/plain_ports.hpp"

namespace oq::console::plain::testing {

// Nothing here waits or makes a sound: pauses are added up and tones listed. The public fields are
// the test's to set before a run and to read after it.
class MemoryPorts : public PlainPorts {
  public:
    explicit MemoryPorts(std::deque<std::string> lines = {}) : lines_(std::move(lines)) {}

    std::optional<Key> read_line_key() override {
        // Checked before the count goes up and before a line is taken, so the interrupted read
        // costs no input. With resume_at_read = 2, the third call returns nothing, the mark goes
        // back to -1, and the next call reads the third line.
        if (resume_at_read == lines_read) {
            resume_at_read = -1;
            resumed_ = true;
            return std::nullopt;
        }
        ++lines_read;
        if (lines_.empty()) {
            // An empty result has two causes; input_ended() and take_resumed() tell the caller
            // which one it was.
            ended_ = true;
            return std::nullopt;
        }
        const std::string line = lines_.front();
        lines_.pop_front();
        return key_of_line({reinterpret_cast<const std::uint8_t*>(line.data()), line.size()},
                           ansi::InputCharset::utf8);
    }
    bool input_ended() const override { return ended_; }
    bool take_break() override { return false; }
    // Reading the flag clears it, so one stop is reported once.
    bool take_resumed() override { return std::exchange(resumed_, false); }
    bool write(std::string_view text) override {
        if (output_closed) return false;
        written += text;
        return true;
    }
    OutputCharset charset() const override { return charset_; }
    void speaker(int freq_hz) override { tones.push_back(freq_hz); }
    void pause(Micros duration_us) override { paused_us += duration_us; }
    std::uint64_t time_of_day_seed() override { return seed; }

    std::string written;
    bool output_closed = false;
    std::vector<int> tones;
    Micros paused_us = 0;
    int lines_read = 0;
    int resume_at_read = -1;  // the program is stopped and continued while waiting for this line
    std::uint64_t seed = 1;
    OutputCharset charset_ = OutputCharset::utf8;

  private:
    std::deque<std::string> lines_;
    bool ended_ = false;
    bool resumed_ = false;
};

}  // namespace oq::console::plain::testing
