// What the plain device needs of the outside world: lines in, text out, a speaker and real
// pauses. Standard input and output in the program, memory in tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/device.hpp"
#include "console/plain/plain_text.hpp"
#include "console/screen_types.hpp"

namespace oq::console::plain {

class PlainPorts {
  public:
    virtual ~PlainPorts() = default;

    // The key the next line stands for, waiting for it as long as it takes. Nothing when a break
    // arrives (take_break() tells), the input has ended (input_ended()), or the program was
    // stopped and has been continued (take_resumed()).
    virtual std::optional<Key> read_line_key() = 0;
    // True once after the program was stopped (Ctrl-Z) and continued; reading it clears it.
    virtual bool take_resumed() { return false; }
    virtual bool input_ended() const = 0;
    // True once after Ctrl-Break (Ctrl-C); reading it clears it.
    virtual bool take_break() = 0;

    // Writes all of `text`; false once it can take no more (a closed pipe, a full disk).
    virtual bool write(std::string_view text) = 0;
    virtual OutputCharset charset() const = 0;

    // The speaker plays `freq_hz` (0: silence) from now on.
    virtual void speaker(int freq_hz) = 0;
    // Waits `duration_us` on the real clock; a break cuts it short.
    virtual void pause(Micros duration_us) = 0;
    virtual std::uint64_t time_of_day_seed() = 0;
};

}  // namespace oq::console::plain
