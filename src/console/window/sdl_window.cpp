// SDL's window surface written directly: no renderer, so no GL library is loaded (tens of
// megabytes and a slow start) and every pixel is exactly the picture's.
#include "console/window/sdl_window.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/sdl/sdl_library.hpp"
#include "console/vga_palette.hpp"
#include "console/window/display_probe.hpp"
#include "console/window/window_icon.hpp"
#include "console/window/x_errors.hpp"

namespace oq::console::window {
namespace {

void discard_log(void*, int, SDL_LogPriority, const char*) {}

// The functions, or the reason there are none.
const sdl::SdlFunctions& load_sdl() {
    const sdl::SdlFunctions* sdl = sdl::sdl_functions();
    if (sdl == nullptr) {
        throw WindowUnavailable(std::string("cannot open a window: ") + sdl::sdl_load_failure());
    }
    return *sdl;
}

// How long a display may take to answer its first request: far more than any display at hand
// or over a network needs, and short enough that a stale one is reported at once.
constexpr std::chrono::milliseconds kDisplayAnswerTime{800};

// Starts SDL's video on a driver that shows a window, for a display that answers. Left to itself,
// SDL falls back to its "offscreen" driver, which draws into nothing and never ends; a driver the
// player names in SDL_VIDEODRIVER is used as named.
void start_video(const sdl::SdlFunctions& sdl) {
    keep_x_errors_from_ending_the_game();
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if (named != nullptr && *named != '\0') {
        if (sdl.init_subsystem(SDL_INIT_VIDEO) != 0) {
            throw WindowUnavailable("cannot open a window" + sdl::sdl_says(sdl));
        }
        return;
    }
    const DisplayChoice choice =
        choose_displays(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                        std::getenv("XDG_RUNTIME_DIR"), kDisplayAnswerTime);
    std::string failure;
    for (const std::string& driver : choice.drivers) {
        sdl.set_hint(SDL_HINT_VIDEODRIVER, driver.c_str());
        if (sdl.init_subsystem(SDL_INIT_VIDEO) == 0) {
            // An SDL too old to take the hint chooses for itself: only the driver asked for will
            // do.
            const char* chosen = sdl.get_current_video_driver();
            if (chosen != nullptr && driver == chosen) return;
            sdl.quit_subsystem(SDL_INIT_VIDEO);
            if (failure.empty()) failure = "SDL would not use its " + driver + " driver";
        } else if (failure.empty()) {
            failure = "the " + driver + " display could not be opened" + sdl::sdl_says(sdl);
        }
    }
    throw WindowUnavailable("cannot open a window: " +
                            (choice.drivers.empty() ? choice.refusal : failure));
}

// A new window's surface is fresh memory that the first frame writes whole: made present in one
// call, it costs the first frame no page fault (one for every 4 KiB otherwise: some 1,200 at scale
// 2, tens of milliseconds in a virtual machine). Where the kernel cannot (before Linux 5.14), the
// pages come as they are written.
void prefault(SDL_Surface* surface) {
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(surface->pixels);
    const auto end = start + static_cast<std::uintptr_t>(surface->pitch) * surface->h;
    const std::uintptr_t first = (start + page - 1) / page * page, last = end / page * page;
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)surface;
#endif
}

SDL_Rect to_sdl(WindowRect r) {
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

// The surface's pixels while locked, and its palette in the surface's pixel format.
struct SdlWindow::Target {
    SDL_Surface* surface;
    PixelTarget pixels;
    MappedPalette colours;
};

SdlWindow::SdlWindow(Aspect aspect, const std::string& title) : sdl_(load_sdl()), aspect_(aspect) {
    // The game's waits watch for Ctrl-C themselves; a window manager's compositor stays on for
    // an ordinary window; a quiz waiting for an answer does not keep the screen saver away.
    sdl_.set_hint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The surface goes to the display as it is (shared memory on X11), not through an OpenGL
    // texture: loading GL costs tens of megabytes and a slow start for a picture that only copies.
    sdl_.set_hint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl_.set_hint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    sdl_.set_hint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    sdl_.set_hint(SDL_HINT_APP_NAME, "OrbitalQuiz");
    sdl_.log_set_output_function(discard_log, nullptr);
    start_video(sdl_);
    SDL_Rect usable{0, 0, kPictureWidth, kPictureHeight};
    sdl_.get_display_usable_bounds(0, &usable);
    const Size size = first_window_size({usable.w, usable.h}, aspect_);
    window_ = sdl_.create_window(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 size.width, size.height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        const std::string why = sdl::sdl_says(sdl_);
        sdl_.quit_subsystem(SDL_INIT_VIDEO);
        throw WindowUnavailable("cannot open a window" + why);
    }
    sdl_.set_window_minimum_size(window_, kPictureWidth, shown_height(aspect_, 1));
    set_icon();
    check_pixel_format();
    prefault(sdl_.get_window_surface(window_));
    sdl_.start_text_input();
}

SdlWindow::~SdlWindow() {
    sdl_.destroy_window(window_);
    sdl_.quit_subsystem(SDL_INIT_VIDEO);
    if (sdl_.was_init(0) == 0) sdl_.quit();
}

// The desktop's task bar and window switcher show the game's own icon (on X11, _NET_WM_ICON),
// the one its menu entry shows; SDL copies the pixels.
void SdlWindow::set_icon() {
    SDL_Surface* icon = sdl_.create_rgb_surface_with_format_from(
        const_cast<std::uint8_t*>(kWindowIconRgba.data()), kWindowIconSize, kWindowIconSize, 32,
        kWindowIconSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) return;  // the window does without
    sdl_.set_window_icon(window_, icon);
    sdl_.free_surface(icon);
}

// Every display of today keeps 32 bits a pixel; the picture is written so.
void SdlWindow::check_pixel_format() {
    SDL_Surface* surface = sdl_.get_window_surface(window_);
    if (surface == nullptr || surface->format->BytesPerPixel != 4) {
        const std::string why = surface == nullptr
                                    ? sdl::sdl_says(sdl_)
                                    : " (the display has " +
                                          std::to_string(surface->format->BitsPerPixel) +
                                          " bits a pixel; 24 or 32 are needed)";
        sdl_.destroy_window(window_);
        sdl_.quit_subsystem(SDL_INIT_VIDEO);
        throw WindowUnavailable("cannot draw in a window" + why);
    }
}

std::optional<SdlWindow::Target> SdlWindow::lock_target() {
    SDL_Surface* surface = sdl_.get_window_surface(window_);
    if (surface == nullptr || surface->format->BytesPerPixel != 4) return std::nullopt;
    if (SDL_MUSTLOCK(surface) && sdl_.lock_surface(surface) != 0) return std::nullopt;
    Target t{surface,
             {static_cast<std::uint32_t*>(surface->pixels),
              surface->pitch / 4,
              {surface->w, surface->h}},
             {}};
    for (std::size_t i = 0; i < t.colours.size(); ++i) {
        const Rgb& c = kVgaPalette[i];
        t.colours[i] = sdl_.map_rgb(surface->format, c.r, c.g, c.b);
    }
    return t;
}

void SdlWindow::unlock_target(const Target& target, std::span<const SDL_Rect> shown) {
    if (SDL_MUSTLOCK(target.surface)) sdl_.unlock_surface(target.surface);
    if (!shown.empty()) {
        sdl_.update_window_surface_rects(window_, shown.data(), static_cast<int>(shown.size()));
    }
}

void SdlWindow::show(const pixels::FrameRenderer& picture, const pixels::FrameChanges& changes) {
    const std::optional<Target> target = lock_target();
    if (!target) return;
    const Placement placement = place_picture(target->pixels.size, aspect_);
    std::vector<SDL_Rect> shown;
    if (changes.border_changed) {
        for (const WindowRect& band : bands_around(target->pixels.size, placement)) {
            fill(target->pixels, band, target->colours[picture.border() & 0x0F]);
            shown.push_back(to_sdl(band));
        }
    }
    for (const pixels::PixelRect& rect : changes.rects) {
        const WindowRect written =
            copy_scaled(picture.indices(), rect, placement, target->colours, target->pixels);
        if (written.width > 0) shown.push_back(to_sdl(written));
    }
    unlock_target(*target, shown);
}

void SdlWindow::show_all(const pixels::FrameRenderer& picture) {
    pixels::FrameChanges all;
    all.rects.push_back({0, 0, kPictureWidth, kPictureHeight});
    all.border_changed = true;
    show(picture, all);
}

void SdlWindow::refresh() {
    SDL_Surface* surface = sdl_.get_window_surface(window_);
    if (surface == nullptr) return;
    const SDL_Rect all{0, 0, surface->w, surface->h};
    sdl_.update_window_surface_rects(window_, &all, 1);
}

void SdlWindow::toggle_fullscreen() {
    const bool full = (sdl_.get_window_flags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    sdl_.set_window_fullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::set_title(const std::string& title) {
    sdl_.set_window_title(window_, title.c_str());
}

std::optional<SDL_Event> SdlWindow::next_event(int timeout_ms) {
    SDL_Event event;
    const int got =
        timeout_ms == 0 ? sdl_.poll_event(&event) : sdl_.wait_event_timeout(&event, timeout_ms);
    if (got == 0) return std::nullopt;
    return event;
}

}  // namespace oq::console::window
