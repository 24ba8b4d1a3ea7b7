// The device of the browser edition: the console's screen drawn on the page's canvas by the pixel
// renderer, with its text kept for screen readers; keys from the page's key table; the speaker in
// Web Audio; and every wait a browser wait (Asyncify), so the page's main thread never blocks.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "console/device.hpp"
#include "console/web/announcements.hpp"
#include "console/web/blink_phase.hpp"
#include "console/web/canvas_view.hpp"

namespace oq::console::web {

class WebDevice final : public Device {
  public:
    WebDevice();

    void present(const Frame& frame) override;
    std::optional<Key> poll_key(Millis wait) override;
    bool take_break() override;
    void sleep(Millis duration) override;
    void sleep_us(std::int64_t duration_us) override;
    Millis now() override;
    std::int64_t now_us() override;
    std::uint64_t time_of_day_seed() override;
    void speaker(int freq_hz) override;
    void speaker_at(int freq_hz, std::int64_t meant_us) override;

    // The game has ended with `exit_code`: its last screen stays in the page, with the cursor
    // where the game left it, until the player asks for a new game; then the screen starts afresh.
    void wait_for_new_game(int exit_code);

  private:
    void show_pending();
    void show_text(const Frame& frame);
    std::optional<double> ms_until_due() const;
    void show_what_is_due();
    void wait_for_input(double timeout_ms);
    void take_in_typed();

    CanvasView canvas_;
    double last_speaker_at_ = -1e300;
    int speaker_hz_ = 0;

    std::optional<Frame> frame_;  // the program's last frame
    bool frame_pending_ = false;  // the blink turned since the page was last sent frame_
    std::string text_;            // the screen's text the page holds
    Announcer announcer_;
    std::string touch_keys_;  // the on-screen keys the page shows
    std::string choices_;     // the question and answers the page's answer keys carry
    BlinkPhase blink_;
    std::deque<Key> keys_;  // typed, not yet taken by the program
    bool break_pending_ = false;
};

}  // namespace oq::console::web
