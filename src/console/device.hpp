// What the console model asks of the outside world, and nothing more.
#pragma once

#include <cstdint>
#include <optional>

#include "console/game_words.hpp"
#include "console/screen_types.hpp"

namespace oq::console {

using Millis = std::int64_t;
// A moment or a span on the device's clock, in microseconds.
using Micros = std::int64_t;
inline constexpr Micros kMicrosPerMs = 1000;

// Passed as the wait of poll_key_us: wait until a key (or a break) arrives, however long.
inline constexpr Micros kWaitForever = -1;

// Thrown by a device when it can no longer serve the program (terminal hung up, a termination
// signal). The console's run() turns it into the process exit code after the device is restored.
struct DeviceClosed {
    int exit_code;
};

class Device {
  public:
    virtual ~Device() = default;

    // Shows the frame. Called only at wait points, and only when the model changed since the last
    // call, so a device can send just the difference to what it shows.
    virtual void present(const Frame& frame) = 0;

    // The halves of the blink the device draws from each frame's blink_shown and cursor_shown.
    // The console wakes to turn only these: a terminal blinks its own cursor, so it is never
    // woken for the cursor's, and while nothing the device draws blinks, nothing wakes at all.
    struct BlinkDrawn {
        bool glyphs = true;
        bool cursor = true;
    };
    virtual BlinkDrawn blink_drawn() const { return {}; }

    // A decoded key if one is waiting or arrives within `wait_us` (kWaitForever: no limit; 0: only
    // look). Returns nothing early when a break arrives.
    virtual std::optional<Key> poll_key_us(Micros wait_us) = 0;

    // True once after Ctrl-Break (Ctrl-C) was pressed; reading it clears it.
    virtual bool take_break() = 0;

    // A monotonic clock, and a sleep on it. Microseconds, so delays and tone figures keep their
    // length to a fraction of a millisecond; a break may cut the sleep short.
    virtual Micros now_us() = 0;
    virtual void sleep_us(Micros duration_us) = 0;
    virtual std::uint64_t time_of_day_seed() = 0;

    // The speaker: a square wave at freq_hz, or silence for 0, meant for `meant_us` on the clock
    // of now_us(): the end of the pause before it while a tone figure runs against its deadlines,
    // though the change comes a little later when that sleep woke late. A device that schedules
    // its sound ahead plays every step of a figure at its full length by it; the others change
    // the speaker now.
    virtual void speaker_at(int freq_hz, Micros meant_us) = 0;

    // The player's choice of sound, told when it is made: a device whose speaker costs something
    // while it merely exists (the browser's audio) prepares it only when sound is on.
    virtual void sound_chosen(bool on) { static_cast<void>(on); }

    // The game's own words (game_words.hpp): what the wait about to come asks, told when it is
    // set and again when the wait is over; and what the game tells, once each, as it is said.
    // A device that only draws the screen ignores them.
    virtual void asked(const Asked& asked) { static_cast<void>(asked); }
    virtual void told(const Told& told) { static_cast<void>(told); }
};

}  // namespace oq::console
