// The desktop window on SDL2's video: opened with its picture at the largest whole scale,
// resizable, switched to desktop fullscreen and back, and drawn only where the picture changed.
#pragma once

#include <SDL.h>

#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "console/pixels/frame_renderer.hpp"
#include "console/window/picture_placement.hpp"
#include "console/window/scaled_copy.hpp"

namespace oq::console::sdl {
struct SdlFunctions;
}

namespace oq::console::window {

// No window can be opened (no SDL2, no display); what() says why in one line.
class WindowUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SdlWindow {
  public:
    // Starts SDL's video and opens the window, not yet shown. Throws WindowUnavailable.
    SdlWindow(Aspect aspect, const std::string& title);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Shows the picture where it changed, and the band around it when its colour changed.
    void show(const pixels::FrameRenderer& picture, const pixels::FrameChanges& changes);
    // Draws everything again: the window's size changed.
    void show_all(const pixels::FrameRenderer& picture);
    // Shows the window's pixels again, unchanged: part of it was covered.
    void refresh();

    void toggle_fullscreen();
    void set_title(const std::string& title);

    // The next event: waits up to `timeout_ms` (0: only looks; -1: no limit).
    std::optional<SDL_Event> next_event(int timeout_ms);

  private:
    struct Target;
    std::optional<Target> lock_target();
    void unlock_target(const Target& target, std::span<const SDL_Rect> shown);
    void check_pixel_format();
    void set_icon();

    const sdl::SdlFunctions& sdl_;
    SDL_Window* window_ = nullptr;
    Aspect aspect_;
};

}  // namespace oq::console::window
