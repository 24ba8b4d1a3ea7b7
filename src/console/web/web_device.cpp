// The web device: frames to the canvas, keys from the page, tones to Web Audio, waits as browser
// waits.
#include "console/web/web_device.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "console/audio/square_synth.hpp"
#include "console/cp437.hpp"
#include "console/named_keys.hpp"
#include "console/pixels/frame_renderer.hpp"
#include "console/time_of_day.hpp"
#include "console/web/announcements.hpp"
#include "console/web/page_bridge.hpp"
#include "console/web/screen_text.hpp"

namespace oq::console::web {
WebDevice::WebDevice() {
    // The page reads its keydown events with the console's table of named keys.
    for (int i = 0; i < kNamedKeyCount; ++i) {
        const auto named = static_cast<NamedKey>(i);
        const Key key = console_key(named);
        page::describe_key(dom_name(named),
                           key.extended ? page::KeyKind::scan : page::KeyKind::character, key.code);
    }
    page::describe_screen(pixels::kPictureWidth, pixels::kPictureHeight);
    using audio::SquareSynth;
    page::describe_speaker(SquareSynth::kAmplitude, SquareSynth::kLowPassHz,
                           SquareSynth::kDcBlockHz);
}

// The console decides when a frame is shown (its pacing rules hold for every device, the blink's
// turns included): its changed cells are drawn on the canvas at once, shown at the display's next
// refresh. Only a change of the text counts for the page's copy, never a frame that changes
// colours alone.
void WebDevice::present(const Frame& frame) {
    canvas_.show(frame);
    const PageTextFeed::Given given = text_feed_.shown(screen_text(frame), page::now_ms());
    if (given.text) page::set_screen_text(text_feed_.text());
    if (!given.said.empty()) page::announce(given.said);
}

void WebDevice::waiting(double ms) {
    if (text_feed_.waiting(ms, page::now_ms())) page::set_screen_text(text_feed_.text());
}

// Between two waits nothing is asked: the keys of the last wait stay on offer, so they do not
// flicker through the pauses between screens. A key tapped then waits for the next prompt, as a
// key typed early does, and the page's tap guard keeps a double tap from skipping a verdict.
void WebDevice::asked(const Asked& asked) {
    if (const auto board = told_board_.asked(asked)) page::set_told(*board);
    if (asked.kind == AskKind::nothing) return;
    // A wait asked again (after a refused key, a quit declined) is not said again.
    if (std::string words = announcement_for(asked); words != last_asked_words_) {
        text_feed_.say(words);
        last_asked_words_ = std::move(words);
    }
    TouchKeys keys = touch_keys_for(asked);
    if (keys == touch_keys_) return;
    touch_keys_ = std::move(keys);
    page::set_touch_keys(touch_keys_.keys, touch_keys_.choices);
}

void WebDevice::told(const Told& told) {
    text_feed_.say(announcement_for(told));
    if (const auto board = told_board_.told(told)) page::set_told(*board);
}

std::optional<Key> WebDevice::poll_key_us(Micros wait_us) {
    std::optional<Key> key = input_.poll(wait_us, *this);
    if (key) text_feed_.key_taken(page::now_ms());
    return key;
}

Micros WebDevice::input_now_us() {
    return now_us();
}

// A zero wait only takes in what is typed already: no suspension, no trip through the browser.
void WebDevice::wait_for_input(Micros timeout_us) {
    if (timeout_us != 0) {
        const double timeout_ms =
            timeout_us == kWaitForever ? -1.0 : static_cast<double>(timeout_us) / kMicrosPerMs;
        waiting(timeout_ms);
        page::wait_for_input(timeout_ms);
    }
    take_in_typed();
}

void WebDevice::take_in_typed() {
    page::PageKey typed[64];
    for (std::size_t n = page::take_keys(typed); n > 0; n = page::take_keys(typed)) {
        for (const page::PageKey& key : std::span(typed, n)) {
            if (key.kind == page::KeyKind::ctrl_break) {
                input_.feed_break();
            } else if (key.kind == page::KeyKind::scan) {
                input_.feed(Key::scan(static_cast<std::uint8_t>(key.value)));
            } else {
                // A typed character, as a code point: the page knows no code page.
                input_.feed(static_cast<char32_t>(key.value));
            }
        }
    }
}

bool WebDevice::take_break() {
    take_in_typed();
    return input_.take_break();
}

// The console keeps a run of pauses on its deadlines; a pause here ends at its own.
void WebDevice::sleep_us(Micros duration_us) {
    waiting(static_cast<double>(duration_us) / 1000);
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

void WebDevice::sound_chosen(bool on) {
    page::sound_chosen(on);
}

void WebDevice::wait_for_new_game(int exit_code) {
    // The last screen stays as the console last showed it: the blink stopped, its glyphs shown.
    speaker_at(0, now_us());
    waiting(-1);
    page::set_touch_keys("", "");
    page::wait_for_new_game(exit_code);
    // The new game starts on a clean screen, with nothing typed meanwhile.
    canvas_.repaint_all();
    text_feed_.reset();
    told_board_.reset();
    page::set_told("");
    touch_keys_ = {};
    last_asked_words_.clear();
    input_ = KeyInput();
}

}  // namespace oq::console::web
