// The web device: frames to xterm.js, keys from it, tones to Web Audio, waits as browser waits.
#include "console/web/web_device.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "console/ansi/palette.hpp"
#include "console/audio/square_synth.hpp"
#include "console/web/page_bridge.hpp"
#include "console/web/touch_keys.hpp"
#include "console/web/xterm_caps.hpp"

namespace oq::console::web {
namespace {

constexpr std::uint8_t kCtrlC = 3;
// xterm.js draws every code page 437 glyph in one cell.
bool one_cell(char32_t) {
    return true;
}

}  // namespace

WebDevice::WebDevice()
    : renderer_(xterm_js_caps(), ansi::make_glyph_table(true, &one_cell), kScreenHeight,
                kScreenWidth),
      decoder_(ansi::InputCharset::utf8) {
    using audio::SquareSynth;
    page::describe_speaker(SquareSynth::kAmplitude, SquareSynth::kLowPassHz,
                           SquareSynth::kDcBlockHz);
}

void WebDevice::present(const Frame& frame) {
    frame_ = frame;
    const double t = page::now_ms();
    blink_.frame_presented(frame, t);
    frame_pending_ = true;
    if (t >= pacing_.due_at(t)) show_pending();
}

// The frame held back goes to the page: sent now, and drawn by xterm.js at the display's next
// refresh.
void WebDevice::show_pending() {
    if (!frame_) return;
    frame_pending_ = false;
    pacing_.shown(page::now_ms());
    const Frame& frame = *frame_;
    page::write_screen(renderer_.render(blink_.as_shown(frame)));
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

// How long a wait may last before the device has something to show: a frame held back, or the
// blink's next turn. Nothing when it may wait for ever.
std::optional<double> WebDevice::ms_until_due() const {
    std::optional<double> due;
    const double t = page::now_ms();
    if (frame_pending_) due = pacing_.due_at(t) - t;
    if (const auto turn = blink_.ms_until_turn(t)) due = due ? std::min(*due, *turn) : *turn;
    return due;
}

void WebDevice::show_what_is_due() {
    const double t = page::now_ms();
    if (blink_.turn_if_due(t)) frame_pending_ = true;
    if (frame_pending_ && t >= pacing_.due_at(t)) show_pending();
}

// A wait for a key that ends without one is a pause like sleep()'s: inside a tone figure it ends
// on the figure's deadline.
std::optional<Key> WebDevice::poll_key(Millis wait) {
    const bool limited = wait != kWaitForever;
    const double deadline = limited ? figure_clock_.pause_deadline(page::now_ms(), wait) : 0;
    // Even a zero wait takes in what was typed, so keys already typed are seen.
    bool looked = false;
    for (;;) {
        if (break_pending_) return std::nullopt;
        if (auto key = decoder_.next(now())) {
            pacing_.key_delivered(page::now_ms());
            return key;
        }
        const double t = page::now_ms();
        if (limited && t >= deadline && looked) {
            figure_clock_.pause_ended(deadline);
            return std::nullopt;
        }
        double timeout = limited ? std::max(0.0, deadline - t) : -1;
        const auto shorten = [&timeout](double ms) {
            timeout = timeout < 0 ? ms : std::min(timeout, ms);
        };
        if (auto resolve_at = decoder_.deadline()) {
            shorten(std::max(0.0, static_cast<double>(*resolve_at) - t));
        }
        if (auto due = ms_until_due()) shorten(*due);
        wait_for_input(timeout);
        show_what_is_due();
        looked = true;
    }
}

// A zero wait only takes in what is typed already: no suspension, no trip through the browser.
void WebDevice::wait_for_input(double timeout_ms) {
    if (timeout_ms != 0) page::wait_for_input(timeout_ms);
    take_in_typed();
}

void WebDevice::take_in_typed() {
    std::uint8_t bytes[256];
    for (std::size_t n = page::take_input(bytes); n > 0; n = page::take_input(bytes)) {
        // Ctrl-C in the page is the PC's Ctrl-Break, as in the terminal. It is never part of a
        // longer sequence, so it is taken out before the decoder sees the rest.
        const auto end = std::remove(bytes, bytes + n, kCtrlC);
        if (end != bytes + n) break_pending_ = true;
        const auto kept = static_cast<std::size_t>(end - bytes);
        if (kept > 0) decoder_.feed(std::span<const std::uint8_t>(bytes, kept), now());
    }
}

bool WebDevice::take_break() {
    take_in_typed();
    const bool taken = break_pending_;
    break_pending_ = false;
    return taken;
}

void WebDevice::sleep(Millis duration) {
    const double deadline = figure_clock_.pause_deadline(page::now_ms(), duration);
    for (double left = deadline - page::now_ms(); left > 0 && !break_pending_;
         left = deadline - page::now_ms()) {
        if (auto due = ms_until_due()) left = std::min(left, *due);
        page::sleep_ms(std::max(1.0, std::floor(left)));
        take_in_typed();  // a break cuts the pause short
        show_what_is_due();
    }
    figure_clock_.pause_ended(deadline);
}

Millis WebDevice::now() {
    return static_cast<Millis>(page::now_ms());
}

std::uint64_t WebDevice::time_of_day_seed() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(since_epoch).count());
}

void WebDevice::speaker(int freq_hz) {
    if (freq_hz == speaker_hz_) return;
    speaker_hz_ = freq_hz;
    const double stamp = figure_clock_.speaker_stamp(page::now_ms());
    last_speaker_at_ = audio::SquareSynth::play_time(last_speaker_at_, stamp);
    page::speaker(last_speaker_at_, freq_hz);
}

void WebDevice::wait_for_new_game(int exit_code) {
    // The last screen as the program left it, whatever the blink's phase.
    blink_.show_glyphs();
    show_pending();
    speaker(0);
    page::set_touch_keys("");
    page::wait_for_new_game(exit_code);
    // The new game starts on a clean screen, with nothing typed meanwhile.
    renderer_.repaint_all();
    frame_.reset();
    frame_pending_ = false;
    touch_keys_.clear();
    border_rgb_ = -1;
    blink_.reset();
    break_pending_ = false;
    decoder_ = ansi::KeyDecoder(ansi::InputCharset::utf8);
    pacing_ = FramePacing();
}

}  // namespace oq::console::web
