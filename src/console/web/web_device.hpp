// The device of the browser edition: the console's screen drawn on the page's canvas by the pixel
// renderer, with its text kept for screen readers; keys from the page's key table through the
// same key input as every device; the speaker in Web Audio; and every wait a browser wait
// (Asyncify), so the page's main thread never blocks.
#pragma once

#include <optional>
#include <string>

#include "console/device.hpp"
#include "console/key_input.hpp"
#include "console/web/announcements.hpp"
#include "console/web/canvas_view.hpp"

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

    // The game has ended with `exit_code`: its last screen stays in the page, with the cursor
    // where the game left it, until the player asks for a new game; then the screen starts afresh.
    void wait_for_new_game(int exit_code);

  private:
    // The page's copy of the screen's text follows the screen at most ten times a second: a
    // prompt that animates a glyph changes the text with every frame, and each change costs the
    // page the text's copy and a screen reader an update, more than drawing the frame. A screen
    // that answers a key is not held back: for a moment after the program takes a key the text
    // follows every frame. Text held back goes out with the first frame after the interval,
    // before a wait that would outlast it, or as soon as the program waits long enough for anyone
    // to read (a key read, a pause longer than an animation waits between two frames it shows:
    // every other step of 15 ms).
    static constexpr double kTextIntervalMs = 100;
    static constexpr double kKeyAnswerMs = 50;
    static constexpr double kReadableWaitMs = 50;
    bool take_text(const Frame& frame);
    void show_held_text();
    // The program waits `ms` (negative: until a key).
    void waiting(double ms);
    // ---- the input's port: the page's clock, and a browser wait for what the player types ----
    Micros input_now_us() override;
    void wait_for_input(Micros timeout_us) override;
    void take_in_typed();

    CanvasView canvas_;
    KeyInput input_;
    double last_speaker_at_ = -1e300;
    int speaker_hz_ = 0;

    std::string text_;                     // the screen's text
    bool text_held_ = false;               // not yet given to the page
    double text_shown_at_ = 0;             // when the page was last given it (page clock, ms)
    double key_taken_at_ = -kKeyAnswerMs;  // when the program last took a key
    Announcer announcer_;
    std::string touch_keys_;  // the on-screen keys the page shows
    std::string choices_;     // the question and answers the page's answer keys carry
};

}  // namespace oq::console::web
