// The window device's waits: every wait is a wait on the window's events with a timeout, so the
// program sleeps between keys and frames and the window still answers being resized or closed.
#include "console/window/window_device.hpp"

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

#include "console/audio/program_clock.hpp"
#include "console/cp437.hpp"
#include "console/time_of_day.hpp"
#include "console/window/sdl_keys.hpp"

namespace oq::console::window {
namespace {

constexpr const char* kTitle = "OrbitalQuiz";

using audio::program_clock_us;

// SDL's wait takes whole milliseconds in an int: a key wait is rounded up, so it never wakes
// before its time only to look again; a longer one is cut to what an int holds (the caller
// simply waits again).
int key_wait_ms(Micros us) {
    const Micros ms = (us + kMicrosPerMs - 1) / kMicrosPerMs;
    return static_cast<int>(std::min<Micros>(ms, std::numeric_limits<int>::max()));
}

}  // namespace

std::unique_ptr<WindowDevice> WindowDevice::open(Aspect aspect) {
    return std::unique_ptr<WindowDevice>(new WindowDevice(aspect));
}

WindowDevice::WindowDevice(Aspect aspect) : window_(aspect, kTitle), title_shown_(kTitle) {
    program_clock_us();  // starts the clock
}

WindowDevice::~WindowDevice() {
    speaker_.close();
}

void WindowDevice::present(const Frame& frame) {
    // The first frame reports the whole picture and its border.
    window_.show(picture_, picture_.render(frame));
    has_frame_ = true;
}

std::optional<Key> WindowDevice::poll_key_us(Micros wait_us) {
    return input_.poll(wait_us, *this);
}

Micros WindowDevice::input_now_us() {
    return program_clock_us();
}

// A speaker left silent rests after a while, even when the program waits without end.
void WindowDevice::wait_for_input(Micros timeout_us) {
    const Micros timeout = speaker_.before_wait(timeout_us);
    take_events(timeout == kWaitForever ? -1 : key_wait_ms(timeout));
}

bool WindowDevice::take_break() {
    return input_.take_break();
}

// Sleeps to the microsecond: whole milliseconds waiting on the window's events (keys typed
// meanwhile are kept for later), the last fraction in a plain sleep.
void WindowDevice::sleep_us(Micros duration_us) {
    const Micros deadline = program_clock_us() + std::max<Micros>(0, duration_us);
    for (;;) {
        take_events(0);
        // A break cuts the pause short: the game's next wait ends the program.
        if (input_.break_pending()) return;
        const Micros left = deadline - program_clock_us();
        if (left <= 0) return;
        if (left < kMicrosPerMs) {
            std::this_thread::sleep_for(std::chrono::microseconds(left));
            return;
        }
        take_events(static_cast<int>(
            std::min<Micros>(left / kMicrosPerMs, std::numeric_limits<int>::max())));
    }
}

Micros WindowDevice::now_us() {
    return program_clock_us();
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
    input_ = KeyInput();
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

// Typed characters come as UTF-8, each to be its code page 437 character.
void WindowDevice::take_text(const char* utf8) {
    for (const char32_t typed : code_points(utf8)) input_.feed(typed);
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
