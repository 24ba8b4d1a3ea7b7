// The device of the browser edition: the console's screen drawn on the page's canvas by the pixel
// renderer, with its text fed to the page for screen readers; the game's words as on-screen keys,
// a live region and text under the screen; keys from the page's key table through the same key
// input as every device; the speaker in Web Audio; and every wait a browser wait (Asyncify), so
// the page's main thread never blocks.
#pragma once

#include <optional>
#include <string>

#include "console/device.hpp"
#include "console/key_input.hpp"
#include "console/web/canvas_view.hpp"
#include "console/web/page_text_feed.hpp"
#include "console/web/told_board.hpp"
#include "console/web/touch_keys.hpp"

namespace oq::console::web {

class WebDevice final : public Device, private KeyInput::Port {
  public:
    WebDevice();

    void present(const Frame& frame) override;
    // The canvas draws both halves of the blink, the glyphs' and the cursor's, from the frames.
    BlinkDrawn blink_drawn() const override { return {.glyphs = true, .cursor = true}; }
    std::optional<Key> poll_key_us(Micros wait_us) override;
    bool take_break() override;
    Micros now_us() override;
    void sleep_us(Micros duration_us) override;
    std::uint64_t time_of_day_seed() override;
    void speaker_at(int freq_hz, Micros meant_us) override;
    void sound_chosen(bool on) override;
    // The on-screen keys and the words under the screen follow what the game asks and tells.
    void asked(const Asked& asked) override;
    void told(const Told& told) override;

    // The game has ended with `exit_code`: its last screen stays in the page, with the cursor
    // where the game left it, until the player asks for a new game; then the screen starts afresh.
    void wait_for_new_game(int exit_code);

  private:
    // The program waits `ms` (negative: until a key): the page's text catches up first when the
    // feed says so.
    void waiting(double ms);
    // ---- the input's port: the page's clock, and a browser wait for what the player types ----
    Micros input_now_us() override;
    void wait_for_input(Micros timeout_us) override;
    void take_in_typed();

    CanvasView canvas_;
    KeyInput input_;
    double last_speaker_at_ = -1e300;
    int speaker_hz_ = 0;

    PageTextFeed text_feed_;
    ToldBoard told_board_;
    TouchKeys touch_keys_;          // the on-screen keys the page shows
    std::string last_asked_words_;  // what the live region last said of a wait
};

}  // namespace oq::console::web
