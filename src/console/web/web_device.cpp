// The web device: frames to the canvas, keys from the page, tones to Web Audio, waits as browser
// waits.
#include "console/web/web_device.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "console/ansi/key_decoder.hpp"
#include "console/audio/square_synth.hpp"
#include "console/cp437.hpp"
#include "console/web/page_bridge.hpp"
#include "console/web/screen_text.hpp"
#include "console/web/touch_keys.hpp"

namespace oq::console::web {
namespace {

// A key from the page as the console's key: characters become their code page 437 byte (control
// characters such as Enter and Esc stay as they are); a character the code page lacks reads as
// the terminal's unmapped character, which no prompt accepts.
Key console_key(const page::PageKey& typed) {
    if (typed.kind == page::KeyKind::scan) return Key::scan(static_cast<std::uint8_t>(typed.value));
    const auto u = static_cast<char32_t>(typed.value);
    if (u < 0x20) return Key::character(static_cast<std::uint8_t>(u));
    return Key::character(unicode_to_cp437(u).value_or(ansi::kUnmappedCharacter));
}

}  // namespace

WebDevice::WebDevice() {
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

// The frame goes to the page: its changed cells drawn on the canvas now, shown at the display's
// next refresh.
void WebDevice::show_pending() {
    if (!frame_) return;
    frame_pending_ = false;
    const Frame& frame = *frame_;
    canvas_.show(blink_.as_shown(frame));
    show_text(frame);
    std::string keys = touch_keys_for(frame);
    std::string choices = choice_texts_for(frame, keys);
    if (keys != touch_keys_ || choices != choices_) {
        touch_keys_ = std::move(keys);
        choices_ = std::move(choices);
        page::set_touch_keys(touch_keys_, choices_);
    }
}

// The screen's text as the program wrote it, whatever the blink's phase: the page is told only
// when the text changes, never for a frame that changes colours alone.
void WebDevice::show_text(const Frame& frame) {
    std::string text = screen_text(frame);
    if (text == text_) return;
    text_ = std::move(text);
    page::set_screen_text(text_);
    const std::string said = announcer_.next(frame, text_);
    if (!said.empty()) page::announce(said);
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
        if (!keys_.empty()) {
            const Key key = keys_.front();
            keys_.pop_front();
            return key;
        }
        const double t = page::now_ms();
        if (limited && t >= deadline && looked) return std::nullopt;
        double timeout = limited ? std::max(0.0, deadline - t) : -1;
        const auto shorten = [&timeout](double ms) {
            timeout = timeout < 0 ? ms : std::min(timeout, ms);
        };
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
    page::PageKey typed[64];
    for (std::size_t n = page::take_keys(typed); n > 0; n = page::take_keys(typed)) {
        for (const page::PageKey& key : std::span(typed, n)) {
            if (key.kind == page::KeyKind::ctrl_break) {
                break_pending_ = true;
            } else {
                keys_.push_back(console_key(key));
            }
        }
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

void WebDevice::wait_for_new_game(int exit_code) {
    // The last screen as the program left it, whatever the blink's phase.
    blink_.show_glyphs();
    show_pending();
    speaker(0);
    page::set_touch_keys("", "");
    page::wait_for_new_game(exit_code);
    // The new game starts on a clean screen, with nothing typed meanwhile.
    canvas_.repaint_all();
    frame_.reset();
    frame_pending_ = false;
    text_.clear();
    announcer_.reset();
    touch_keys_.clear();
    choices_.clear();
    blink_.reset();
    break_pending_ = false;
    keys_.clear();
}

}  // namespace oq::console::web
