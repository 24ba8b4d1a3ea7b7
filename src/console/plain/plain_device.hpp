// The plain edition's device: the game as lines of text on standard output and keys as lines
// from standard input, for screen readers, braille displays, dumb terminals and pipes. It draws
// nothing; its clock is the game's own, moved on by every pause, so a game plays alike whatever
// the machine's speed.
#pragma once

#include <string>
#include <string_view>

#include "console/device.hpp"
#include "console/game_words.hpp"
#include "console/plain/pause_rule.hpp"
#include "console/plain/plain_ports.hpp"

namespace oq::console::plain {

// The exit code when standard output can no longer be written (a closed pipe).
inline constexpr int kLostOutputExitCode = 1;

class PlainDevice : public Device {
  public:
    explicit PlainDevice(PlainPorts& ports) : ports_(ports) {}

    // Nothing of the screen is shown, and so nothing ever blinks.
    void present(const Frame&) override {}
    BlinkDrawn blink_drawn() const override { return {.glyphs = false, .cursor = false}; }

    std::optional<Key> poll_key_us(Micros wait_us) override;
    bool take_break() override;
    Micros now_us() override { return clock_us_; }
    void sleep_us(Micros duration_us) override;
    std::uint64_t time_of_day_seed() override { return ports_.time_of_day_seed(); }
    void speaker_at(int freq_hz, Micros meant_us) override;

    // The game's words are all it shows: what each wait asks, and what it tells, as lines.
    void asked(const Asked& asked) override;
    void told(const Told& told) override;

    // Sends what is still held back; called once the game has ended, before anything else is
    // printed.
    void finish() { flush(); }

    // How the game ended, when it was not by its own end.
    bool input_ended() const { return input_ended_; }
    bool output_lost() const { return output_lost_; }

  protected:
    // Holds a line of code page 437 text for standard output; lines go out together, before the
    // program waits or sounds.
    void say(std::string_view cp437);
    void flush();

  private:
    // Whether a wait of `length` in a key test reads a line.
    bool wants_line(Micros length) const;
    void stop_if_output_lost() const;

    PlainPorts& ports_;
    PauseRule pauses_;
    Micros clock_us_ = 0;
    std::string held_;     // lines not yet written
    bool asking_ = false;  // the game has said that it waits for a key
    std::string prompt_;   // the prompt of the last wait asked, cp437
    // The last question asked, and whether anything was told since: asked again after a refused
    // key or a quit declined, it repeats only its prompt.
    Asked last_question_;
    bool told_since_question_ = true;
    // The game's time spent testing for keys while it said nothing of a wait (see wants_line()).
    Micros unasked_wait_us_ = 0;
    bool end_of_input_pending_ = false;  // to be told as a break
    bool input_ended_ = false;
    bool output_lost_ = false;
};

}  // namespace oq::console::plain
