// A device's keyboard in one pure part: bytes as a terminal sends them, or keys a page or window
// has already decoded, go in with their time; whole keys and Ctrl-Break come out, and a key wait
// knows when to look again. The device only reads its input and waits on it.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>

#include "console/ansi/key_decoder.hpp"
#include "console/device.hpp"
#include "console/screen_types.hpp"

namespace oq::console::ansi {

class KeyInput {
  public:
    // What a key wait needs of its device: the time, and a wait on its input.
    class Port {
      public:
        // The device's clock, in ms.
        virtual Millis input_now() = 0;
        // Waits up to `timeout` ms (kWaitForever: no limit) for input and feeds what arrives; 0
        // only takes in what has arrived already. It may return early (a signal, a resize).
        virtual void wait_for_input(Millis timeout) = 0;

      protected:
        ~Port() = default;
    };

    explicit KeyInput(InputCharset charset) : decoder_(charset) {}

    // Bytes a terminal sent, read at `now`.
    void feed(std::span<const std::uint8_t> bytes, Millis now);
    // A key a page or window decoded itself.
    void feed(Key key);
    // Ctrl-Break that came another way (a terminal's interrupt signal).
    void feed_break() { break_pending_ = true; }

    // A key that is waiting or arrives within `wait` ms (kWaitForever: no limit; 0: only look, but
    // always look once). Nothing early when Ctrl-Break arrives.
    std::optional<Key> poll(Millis wait, Port& port);

    bool break_pending() const { return break_pending_; }
    // True once after Ctrl-Break; reading it clears it.
    bool take_break();

  private:
    std::optional<Key> next(Millis now);

    KeyDecoder decoder_;
    std::deque<Key> decoded_;  // keys fed already decoded
    bool break_pending_ = false;
};

}  // namespace oq::console::ansi
