// The web device: frames to xterm.js, keys from it, tones to Web Audio, waits as browser waits.
#include "console/web/web_device.hpp"

#include <algorithm>
#include <cmath>

#include "console/ansi/blink_phase.hpp"
#include "console/ansi/palette.hpp"
#include "console/audio/square_synth.hpp"
#include "console/time_of_day.hpp"
#include "console/web/page_bridge.hpp"
#include "console/web/touch_keys.hpp"
#include "console/web/xterm_caps.hpp"

namespace oq::console::web {
namespace {

// xterm.js draws every code page 437 glyph in one cell.
bool one_cell(char32_t) {
    return true;
}

}  // namespace

WebDevice::WebDevice()
    : renderer_(xterm_js_caps(), ansi::make_glyph_table(true, &one_cell), kScreenHeight,
                kScreenWidth),
      input_(ansi::InputCharset::utf8) {
    using audio::SquareSynth;
    page::describe_speaker(SquareSynth::kAmplitude, SquareSynth::kLowPassHz,
                           SquareSynth::kDcBlockHz);
}

// The console decides when a frame is shown (its pacing rules hold for every device, the blink's
// turns included): each one goes to the page at once, and xterm.js draws it at the display's next
// refresh.
void WebDevice::present(const Frame& frame) {
    page::write_screen(renderer_.render(ansi::in_blink_phase(frame)));
    const ansi::TerminalStyle around =
        ansi::border_style(frame.border, frame.mode, ansi::ColorDepth::direct);
    if (around.bg != border_rgb_) {
        border_rgb_ = around.bg;
        page::set_border(border_rgb_);
    }
    std::string keys = touch_keys_for(frame);
    if (keys != touch_keys_) {
        touch_keys_ = std::move(keys);
        page::set_touch_keys(touch_keys_);
    }
}

std::optional<Key> WebDevice::poll_key(Millis wait) {
    return input_.poll(wait, *this);
}

Millis WebDevice::input_now() {
    return static_cast<Millis>(page::now_ms());
}

// A zero wait only takes in what is typed already: no suspension, no trip through the browser.
void WebDevice::wait_for_input(Millis timeout) {
    if (timeout != 0) page::wait_for_input(static_cast<double>(timeout));
    take_in_typed();
}

void WebDevice::take_in_typed() {
    std::uint8_t bytes[256];
    for (std::size_t n = page::take_input(bytes); n > 0; n = page::take_input(bytes)) {
        input_.feed(std::span<const std::uint8_t>(bytes, n), input_now());
    }
}

bool WebDevice::take_break() {
    take_in_typed();
    return input_.take_break();
}

// The console keeps a run of pauses on its deadlines; a pause here ends at its own.
void WebDevice::sleep_us(Micros duration_us) {
    const double deadline = page::now_ms() + static_cast<double>(duration_us) / 1000;
    for (double left = deadline - page::now_ms(); left > 0 && !input_.break_pending();
         left = deadline - page::now_ms()) {
        page::sleep_ms(std::max(1.0, std::floor(left)));
        take_in_typed();  // a break cuts the pause short
    }
}

Micros WebDevice::now_us() {
    return static_cast<Micros>(page::now_ms() * 1000);
}

std::uint64_t WebDevice::time_of_day_seed() {
    return time_of_day_seed_now();
}

// A browser's timers wake 1 to 5 ms late, so a change is scheduled on the audio clock by the
// moment the program meant it for: every step of a tone figure keeps its length.
void WebDevice::speaker_at(int freq_hz, Micros meant_us) {
    if (freq_hz == speaker_hz_) return;
    speaker_hz_ = freq_hz;
    const double meant_ms = static_cast<double>(meant_us) / 1000;
    last_speaker_at_ = audio::SquareSynth::play_time(last_speaker_at_, meant_ms);
    page::speaker(last_speaker_at_, freq_hz);
}

void WebDevice::wait_for_new_game(int exit_code) {
    // The last screen stays as the console last showed it: the blink stopped, its glyphs shown.
    speaker_at(0, now_us());
    page::set_touch_keys("");
    page::wait_for_new_game(exit_code);
    // The new game starts on a clean screen, with nothing typed meanwhile.
    renderer_.repaint_all();
    touch_keys_.clear();
    border_rgb_ = -1;
    input_ = ansi::KeyInput(ansi::InputCharset::utf8);
}

}  // namespace oq::console::web
