// The window device's waits: every wait is a wait on the window's events with a timeout, so the
// program sleeps between keys and frames and the window still answers being resized or closed.
#include "console/window/window_device.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <span>
#include <thread>

#include "console/ansi/key_decoder.hpp"
#include "console/time_of_day.hpp"
#include "console/window/sdl_keys.hpp"

namespace oq::console::window {
namespace {

constexpr const char* kTitle = "OrbitalQuiz";

double program_clock_ms() {
    static const auto origin = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - origin)
        .count();
}

// SDL's wait takes whole milliseconds in an int: shorter waits are rounded down (the caller
// looks again), longer ones cut to what an int holds.
int wait_ms(double ms) {
    return static_cast<int>(
        std::clamp(std::floor(ms), 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

bool is_modifier(SDL_Keycode key) {
    switch (key) {
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_LGUI:
        case SDLK_RGUI:
        case SDLK_CAPSLOCK:
        case SDLK_NUMLOCKCLEAR:
        case SDLK_SCROLLLOCK:
        case SDLK_MODE:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::unique_ptr<WindowDevice> WindowDevice::open(Aspect aspect) {
    return std::unique_ptr<WindowDevice>(new WindowDevice(aspect));
}

WindowDevice::WindowDevice(Aspect aspect)
    : window_(aspect, kTitle), speaker_(&program_clock_ms), title_shown_(kTitle) {
    program_clock_ms();  // starts the clock
}

WindowDevice::~WindowDevice() {
    speaker_.close();
}

void WindowDevice::present(const Frame& frame) {
    // The first frame reports the whole picture and its border.
    window_.show(picture_, picture_.render(frame));
    has_frame_ = true;
}

std::optional<Key> WindowDevice::poll_key(Millis wait) {
    return input_.poll(wait, *this);
}

Millis WindowDevice::input_now() {
    return static_cast<Millis>(program_clock_ms());
}

void WindowDevice::wait_for_input(Millis timeout) {
    // A speaker left silent rests after a while, even when the program waits without end.
    if (const auto rest = speaker_.ms_until_rest()) {
        const auto until_rest = static_cast<Millis>(*rest) + 1;
        timeout = timeout == kWaitForever ? until_rest : std::min(timeout, until_rest);
    }
    speaker_.rest_if_quiet();
    take_events(timeout == kWaitForever ? -1 : wait_ms(static_cast<double>(timeout)));
}

bool WindowDevice::take_break() {
    return input_.take_break();
}

// Sleeps to the microsecond: whole milliseconds waiting on the window's events (keys typed
// meanwhile are kept for later), the last fraction in a plain sleep.
void WindowDevice::sleep_us(Micros duration_us) {
    const double deadline =
        program_clock_ms() + static_cast<double>(std::max<std::int64_t>(0, duration_us)) / 1000.0;
    for (;;) {
        take_events(0);
        // A break cuts the pause short: the game's next wait ends the program.
        if (input_.break_pending()) return;
        const double left = deadline - program_clock_ms();
        if (left <= 0) return;
        if (left < 1.0) {
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
            return;
        }
        take_events(wait_ms(left));
    }
}

Micros WindowDevice::now_us() {
    return static_cast<Micros>(program_clock_ms() * 1000.0);
}

std::uint64_t WindowDevice::time_of_day_seed() {
    return time_of_day_seed_now();
}

// The speaker plays a change as it comes, as the terminal's does.
void WindowDevice::speaker_at(int freq_hz, Micros) {
    speaker_.play(freq_hz);
    // A silence that starts here says why in the title bar, where the player sees it.
    if (!speaker_.failure().empty()) show_title();
}

void WindowDevice::keep_last_screen() {
    game_over_ = true;
    speaker_.close();
    show_title();
    // Keys typed for the game before it ended do not close the window.
    input_ = ansi::KeyInput(ansi::InputCharset::utf8);
    take_events(0);
    dismissed_ = close_requested_;
    while (!dismissed_) take_events(-1);
}

void WindowDevice::take_events(int timeout_ms) {
    std::optional<SDL_Event> event = window_.next_event(timeout_ms);
    while (event) {
        handle(*event);
        event = window_.next_event(0);
    }
}

void WindowDevice::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            handle_key_down(event.key);
            break;
        case SDL_TEXTINPUT:
            if (!game_over_) take_text(event.text.text);
            break;
        case SDL_QUIT:
            close_requested_ = true;
            input_.feed_break();
            dismissed_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    close_requested_ = true;
                    input_.feed_break();
                    dismissed_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (has_frame_) window_.show_all(picture_);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    if (has_frame_) window_.refresh();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void WindowDevice::handle_key_down(const SDL_KeyboardEvent& key) {
    const KeyCommand command = key_command(key.keysym.sym, key.keysym.mod);
    if (command.kind == KeyCommand::Kind::toggle_fullscreen) {
        if (key.repeat == 0) window_.toggle_fullscreen();
        return;
    }
    if (game_over_) {
        // Any key closes the finished game's window, but not one held down from before.
        if (key.repeat == 0 && !is_modifier(key.keysym.sym)) dismissed_ = true;
        return;
    }
    if (command.kind == KeyCommand::Kind::interrupt) {
        input_.feed_break();
    } else if (command.kind == KeyCommand::Kind::key) {
        input_.feed(command.key);
    }
}

// Typed characters as UTF-8, each to its code page 437 character.
void WindowDevice::take_text(const char* utf8) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8);
    std::span<const std::uint8_t> rest(bytes, std::char_traits<char>::length(utf8));
    while (!rest.empty()) {
        const ansi::DecodeStep step = ansi::decode_key(rest, ansi::InputCharset::utf8, true);
        if (step.outcome == ansi::DecodeStep::Outcome::key) input_.feed(step.key);
        rest = rest.subspan(std::max<std::size_t>(1, step.length));
    }
}

void WindowDevice::show_title() {
    std::string title = kTitle;
    if (!speaker_.failure().empty()) title += " - no sound: " + speaker_.failure();
    if (game_over_) title += " - press any key to close";
    if (title == title_shown_) return;
    window_.set_title(title);
    title_shown_ = title;
}

}  // namespace oq::console::window
