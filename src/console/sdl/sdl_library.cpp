// Finds SDL2 by its run-time name and looks up the functions the speaker and the window call.
#include "console/sdl/sdl_library.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <optional>

namespace oq::console::sdl {
namespace {

// The name SDL2's run-time library keeps across its 2.x versions (Debian's libsdl2-2.0-0).
constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

// Points only at string literals, so the pointer handed out never dangles. It stays empty until
// load() fails, and load() sets it before each empty return.
const char* load_failure = "";

// Looks up one function by its C name; `complete` turns false for good once one is missing.
class Lookup {
  public:
    explicit Lookup(void* library) : library_(library) {}
    // Function is deduced from the field passed in, so each address is cast to that field's own
    // pointer type. dlsym knows nothing of signatures: a field declared with the wrong one
    // compiles and fails only when called.
    template <typename Function>
    void operator()(const char* name, Function& function) {
        function = reinterpret_cast<Function>(::dlsym(library_, name));
        // A miss doesn't stop the lookups; the flag just stays false, so one check after the last
        // of them is enough.
        complete_ = complete_ && function != nullptr;
    }
    bool complete() const { return complete_; }

  private:
    void* library_;
    bool complete_ = true;
};

std::optional<SdlFunctions> load() {
    // Never closed: SDL's threads and exit handlers must find their code until the program ends.
    void* library = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        load_failure = "SDL2 is not installed (libSDL2-2.0.so.0, Debian's libsdl2-2.0-0)";
        return std::nullopt;
    }
    // The braces start every pointer at null.
    SdlFunctions f{};
    Lookup look_up(library);
    // The name and the field are paired by hand here; a new function needs its own line, or its
    // pointer stays null without complete() noticing.
    look_up("SDL_SetHint", f.set_hint);
    look_up("SDL_LogSetOutputFunction", f.log_set_output_function);
    look_up("SDL_InitSubSystem", f.init_subsystem);
    look_up("SDL_QuitSubSystem", f.quit_subsystem);
    look_up("SDL_WasInit", f.was_init);
    look_up("SDL_Quit", f.quit);
    look_up("SDL_GetError", f.get_error);
    look_up("SDL_OpenAudioDevice", f.open_audio_device);
    look_up("SDL_CloseAudioDevice", f.close_audio_device);
    look_up("SDL_PauseAudioDevice", f.pause_audio_device);
    look_up("SDL_GetAudioDeviceStatus", f.get_audio_device_status);
    look_up("SDL_LockAudioDevice", f.lock_audio_device);
    look_up("SDL_UnlockAudioDevice", f.unlock_audio_device);
    look_up("SDL_GetCurrentVideoDriver", f.get_current_video_driver);
    look_up("SDL_CreateWindow", f.create_window);
    look_up("SDL_DestroyWindow", f.destroy_window);
    look_up("SDL_SetWindowTitle", f.set_window_title);
    look_up("SDL_SetWindowIcon", f.set_window_icon);
    look_up("SDL_CreateRGBSurfaceWithFormatFrom", f.create_rgb_surface_with_format_from);
    look_up("SDL_FreeSurface", f.free_surface);
    look_up("SDL_SetWindowMinimumSize", f.set_window_minimum_size);
    look_up("SDL_SetWindowFullscreen", f.set_window_fullscreen);
    look_up("SDL_GetWindowFlags", f.get_window_flags);
    look_up("SDL_GetWindowDisplayIndex", f.get_window_display_index);
    look_up("SDL_GetDisplayUsableBounds", f.get_display_usable_bounds);
    look_up("SDL_GetWindowSurface", f.get_window_surface);
    look_up("SDL_UpdateWindowSurfaceRects", f.update_window_surface_rects);
    look_up("SDL_LockSurface", f.lock_surface);
    look_up("SDL_UnlockSurface", f.unlock_surface);
    look_up("SDL_MapRGB", f.map_rgb);
    look_up("SDL_WaitEventTimeout", f.wait_event_timeout);
    look_up("SDL_PollEvent", f.poll_event);
    look_up("SDL_StartTextInput", f.start_text_input);
    // One missing function refuses the whole table, so a caller that gets a table need not test
    // each pointer looked up here.
    if (!look_up.complete()) {
        load_failure = "the installed SDL2 (libSDL2-2.0.so.0) is too old";
        return std::nullopt;
    }
    return f;
}

}  // namespace

const SdlFunctions* sdl_functions() {
    // The static runs load() once, on the first call, even with several threads calling. A failure
    // is kept as well: later calls return null without trying again.
    static const std::optional<SdlFunctions> functions = load();
    return functions ? &*functions : nullptr;
}

// Means something only after sdl_functions() has returned null; before the first call it is empty.
const char* sdl_load_failure() {
    return load_failure;
}

// The result starts with a space so it can be appended straight to a message, and is empty when
// SDL has no error to report.
std::string sdl_says(const SdlFunctions& sdl) {
    const char* error = sdl.get_error();
    if (error == nullptr || *error == '\0') return {};
    // Copied first, because the text belongs to SDL and is edited below.
    std::string words = error;
    // Control characters become spaces, so a line break in the error can't split the message. The
    // cast matters where char is signed: byte 0xC3 would be -61, below 0x20, and be blanked; as
    // 195 it is kept, and UTF-8 text survives.
    std::replace_if(
        words.begin(), words.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, ' ');
    return " (SDL: " + words + ")";
}

}  // namespace oq::console::sdl
