// The device of the browser edition: the console's screen in xterm.js through the same screen
// renderer the terminal uses, keys from xterm.js through the same key decoder, the speaker in Web
// Audio, and every wait a browser wait (Asyncify), so the page's main thread never blocks.
#pragma once

#include <optional>
#include <string>

#include "console/ansi/key_input.hpp"
#include "console/ansi/screen_renderer.hpp"
#include "console/device.hpp"

namespace oq::console::web {

class WebDevice final : public Device, private ansi::KeyInput::Port {
  public:
    WebDevice();

    void present(const Frame& frame) override;
    // The glyphs' blink is drawn from the frames; xterm.js draws the cursor.
    BlinkDrawn blink_drawn() const override { return {.glyphs = true, .cursor = false}; }
    std::optional<Key> poll_key(Millis wait) override;
    bool take_break() override;
    Micros now_us() override;
    void sleep_us(Micros duration_us) override;
    std::uint64_t time_of_day_seed() override;
    void speaker_at(int freq_hz, Micros meant_us) override;

    // The game has ended with `exit_code`: its last screen stays in the page, with the cursor
    // where the game left it, until the player asks for a new game; then the screen starts afresh.
    void wait_for_new_game(int exit_code);

  private:
    void show(const Frame& frame);
    // ---- the input's port: the page's clock, and a browser wait for what the player types ----
    Millis input_now() override;
    void wait_for_input(Millis timeout) override;
    void take_in_typed();

    ansi::ScreenRenderer renderer_;
    ansi::KeyInput input_;
    double last_speaker_at_ = -1e300;
    int speaker_hz_ = 0;

    int border_rgb_ = -1;     // the colour around the screen the page shows
    std::string touch_keys_;  // the on-screen keys the page shows
};

}  // namespace oq::console::web
