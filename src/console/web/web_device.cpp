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

// The console decides when a frame is shown (its pacing rules hold for every device): each one
// goes to the page at once.
void WebDevice::present(const Frame& frame) {
    frame_ = frame;
    blink_.frame_presented(frame, page::now_ms());
    show_pending();
}

// The frame goes to the page: sent now, and drawn by xterm.js at the display's next refresh.
void WebDevice::show_pending() {
    if (!frame_) return;
    frame_pending_ = false;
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

// How long a wait may last before the device has something to show: the blink's next turn.
// Nothing when it may wait for ever.
std::optional<double> WebDevice::ms_until_due() const {
    return blink_.ms_until_turn(page::now_ms());
}

void WebDevice::show_what_is_due() {
    if (blink_.turn_if_due(page::now_ms())) frame_pending_ = true;
    if (frame_pending_) show_pending();
}

std::optional<Key> WebDevice::poll_key(Millis wait) {
    const bool limited = wait != kWaitForever;
    const double deadline = limited ? page::now_ms() + static_cast<double>(wait) : 0;
    // Even a zero wait takes in what was typed, so keys already typed are seen.
    bool looked = false;
    for (;;) {
        if (break_pending_) return std::nullopt;
        if (auto key = decoder_.next(now())) return key;
        const double t = page::now_ms();
        if (limited && t >= deadline && looked) return std::nullopt;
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
    sleep_us(duration * 1000);
}

// The console keeps a run of pauses on its deadlines; a pause here ends at its own.
void WebDevice::sleep_us(std::int64_t duration_us) {
    const double deadline = page::now_ms() + static_cast<double>(duration_us) / 1000;
    for (double left = deadline - page::now_ms(); left > 0 && !break_pending_;
         left = deadline - page::now_ms()) {
        if (auto due = ms_until_due()) left = std::min(left, *due);
        page::sleep_ms(std::max(1.0, std::floor(left)));
        take_in_typed();  // a break cuts the pause short
        show_what_is_due();
    }
}

Millis WebDevice::now() {
    return static_cast<Millis>(page::now_ms());
}

std::int64_t WebDevice::now_us() {
    return static_cast<std::int64_t>(page::now_ms() * 1000);
}

std::uint64_t WebDevice::time_of_day_seed() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(since_epoch).count());
}

void WebDevice::speaker(int freq_hz) {
    speaker_at(freq_hz, now_us());
}

// A browser's timers wake 1 to 5 ms late, so a change is scheduled on the audio clock by the
// moment the program meant it for: every step of a tone figure keeps its length.
void WebDevice::speaker_at(int freq_hz, std::int64_t meant_us) {
    if (freq_hz == speaker_hz_) return;
    speaker_hz_ = freq_hz;
    const double meant_ms = static_cast<double>(meant_us) / 1000;
    last_speaker_at_ = audio::SquareSynth::play_time(last_speaker_at_, meant_ms);
    page::speaker(last_speaker_at_, freq_hz);
}

void WebDevice::sound_chosen(bool on) {
    page::sound_chosen(on);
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
}

}  // namespace oq::console::web
