// A device's keyboard in one pure part: keys and typed characters go in as the device gets them
// (a terminal's bytes through its decoder), whole keys and Ctrl-Break come out, and a key wait
// knows when to look again. The device only reads its input and waits on it.
#pragma once

#include <deque>
#include <optional>

#include "console/device.hpp"
#include "console/screen_types.hpp"

namespace oq::console {

class KeyInput {
  public:
    // What a key wait needs of its device: the time, and a wait on its input.
    class Port {
      public:
        // The device's clock, in microseconds.
        virtual Micros input_now_us() = 0;
        // Waits up to `timeout_us` (kWaitForever: no limit) for input and feeds what arrives; 0
        // only takes in what has arrived already. It may return early (a signal, a resize).
        virtual void wait_for_input(Micros timeout_us) = 0;

      protected:
        ~Port() = default;
    };

    // Keys that arrive in pieces (a terminal's escape sequences): the keys complete by `now_us`,
    // and when the piece held now completes by itself.
    class Pieces {
      public:
        virtual std::optional<Key> next(Micros now_us) = 0;
        virtual std::optional<Micros> completes_at_us() const = 0;

      protected:
        ~Pieces() = default;
    };

    KeyInput() = default;
    // Keys from `pieces` come first, before those fed whole.
    explicit KeyInput(Pieces& pieces) : pieces_(&pieces) {}

    // A key the device named (named_keys) or decoded itself.
    void feed(Key key);
    // A typed character, as Unicode: its code page 437 character (typed_character).
    void feed(char32_t typed);
    // Ctrl-Break that came another way (a terminal's interrupt signal, a window closed).
    void feed_break() { break_pending_ = true; }

    // A key that is waiting or arrives within `wait_us` (kWaitForever: no limit; 0: only look, but
    // always look once). Nothing early when Ctrl-Break arrives.
    std::optional<Key> poll(Micros wait_us, Port& port);

    bool break_pending() const { return break_pending_; }
    // True once after Ctrl-Break; reading it clears it.
    bool take_break();

  private:
    std::optional<Key> next(Micros now_us);

    Pieces* pieces_ = nullptr;
    std::deque<Key> decoded_;  // keys fed whole
    bool break_pending_ = false;
};

}  // namespace oq::console
