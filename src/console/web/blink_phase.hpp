// Blinking text as a VGA adapter shows it: glyphs with the blink attribute shown for 16 frames of
// its 70 Hz display and hidden for 16 (their background stays). The web device turns the two
// halves itself and the frame says which shows. Pure: the device feeds the clock.
#pragma once

#include <optional>

#include "console/screen_types.hpp"

namespace oq::console::web {

class BlinkPhase {
  public:
    static constexpr double kHalfPeriodMs = 16 * 1000.0 / 70;

    // The program presented `frame` at `now`. Blinking that starts shows its glyphs first.
    void frame_presented(const Frame& frame, double now);
    // How long until the blink turns; nothing when nothing on the screen blinks, so a wait need
    // not wake for it.
    std::optional<double> ms_until_turn(double now) const;
    // Turns the blink when its time has come; true when it did (the screen must be shown again).
    bool turn_if_due(double now);
    // `frame` as it shows in the current half of the blink (the cursor does not blink).
    Frame as_shown(const Frame& frame) const;
    // The blink in its visible half, as at the start.
    void show_glyphs() { visible_ = true; }
    void reset() { *this = BlinkPhase(); }

  private:
    bool blinks_ = false;   // the frame has blinking cells
    bool visible_ = true;   // blinking cells show their glyphs now
    double turned_at_ = 0;  // when the current half began
};

}  // namespace oq::console::web
