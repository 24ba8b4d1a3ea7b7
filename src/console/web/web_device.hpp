// The device of the browser edition: the console's screen in xterm.js through the same screen
// renderer the terminal uses, keys from xterm.js through the same key decoder, the speaker in Web
// Audio, and every wait a browser wait (Asyncify), so the page's main thread never blocks.
#pragma once

#include <optional>
#include <string>

#include "console/ansi/key_decoder.hpp"
#include "console/ansi/screen_renderer.hpp"
#include "console/device.hpp"
#include "console/web/blink_phase.hpp"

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
    void sound_chosen(bool on) override;

    // The game has ended with `exit_code`: its last screen stays in the page, with the cursor
    // where the game left it, until the player asks for a new game; then the screen starts afresh.
    void wait_for_new_game(int exit_code);

  private:
    void show_pending();
    std::optional<double> ms_until_due() const;
    void show_what_is_due();
    void wait_for_input(double timeout_ms);
    void take_in_typed();

    ansi::ScreenRenderer renderer_;
    ansi::KeyDecoder decoder_;
    double last_speaker_at_ = -1e300;
    int speaker_hz_ = 0;

    std::optional<Frame> frame_;  // the program's last frame
    bool frame_pending_ = false;  // the blink turned since the page was last sent frame_
    int border_rgb_ = -1;         // the colour around the screen the page shows
    std::string touch_keys_;      // the on-screen keys the page shows
    BlinkPhase blink_;
    bool break_pending_ = false;
};

}  // namespace oq::console::web
