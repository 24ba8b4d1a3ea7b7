// The device of the desktop window: the console's screen drawn by the pixel renderer in an SDL2
// window, keys from the window, the PC speaker through SDL2 audio as in the terminal.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/audio/sdl_speaker.hpp"
#include "console/device.hpp"
#include "console/key_input.hpp"
#include "console/pixels/frame_renderer.hpp"
#include "console/window/sdl_window.hpp"

namespace oq::console::window {

class WindowDevice final : public Device, private KeyInput::Port {
  public:
    // Opens the window. Throws WindowUnavailable, saying why, when there is no SDL2 or display.
    static std::unique_ptr<WindowDevice> open(Aspect aspect);
    ~WindowDevice() override;
    WindowDevice(const WindowDevice&) = delete;
    WindowDevice& operator=(const WindowDevice&) = delete;

    void present(const Frame& frame) override;
    std::optional<Key> poll_key_us(Micros wait_us) override;
    bool take_break() override;
    Micros now_us() override;
    void sleep_us(Micros duration_us) override;
    std::uint64_t time_of_day_seed() override;
    void speaker_at(int freq_hz, Micros meant_us) override;

    // The game is over: its last screen stays, the title bar saying how to close the window,
    // until a key is pressed or the window's close button is clicked.
    void keep_last_screen();

    // The player clicked the close button (the game was ended as by Ctrl-Break).
    bool close_requested() const { return close_requested_; }
    // Why the speaker stayed silent although the game played sound; else empty.
    const std::string& sound_failure() const { return speaker_.failure(); }

  private:
    explicit WindowDevice(Aspect aspect);

    // ---- the input's port: the program's clock, and a wait on the window's events ----
    Micros input_now_us() override;
    void wait_for_input(Micros timeout_us) override;

    // Waits up to `timeout_ms` (-1: no limit) for the window's events and answers them all.
    void take_events(int timeout_ms);
    void handle(const SDL_Event& event);
    void handle_key_down(const SDL_KeyboardEvent& key);
    void take_text(const char* utf8);
    void show_title();

    SdlWindow window_;
    pixels::FrameRenderer picture_{pixels::FrameRenderer::IndicesOnly{}};
    audio::SdlSpeaker speaker_;
    bool has_frame_ = false;
    KeyInput input_;
    bool close_requested_ = false;
    bool game_over_ = false;
    bool dismissed_ = false;
    std::string title_shown_;
};

}  // namespace oq::console::window
