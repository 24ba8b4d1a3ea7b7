// Finds SDL2 by its run-time name and looks up the speaker's functions in it.
#include "console/audio/sdl_library.hpp"

#include <dlfcn.h>

#include <optional>

namespace oq::console::audio {
namespace {

// The name SDL2's run-time library keeps across its 2.x versions (Debian's libsdl2-2.0-0).
constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

const char* load_failure = "";

template <typename Function>
bool look_up(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

std::optional<SdlAudioFunctions> load() {
    // Never closed: SDL's threads and exit handlers must find their code until the program ends.
    void* library = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        load_failure = "SDL2 is not installed (libSDL2-2.0.so.0, Debian's libsdl2-2.0-0)";
        return std::nullopt;
    }
    SdlAudioFunctions f{};
    const bool complete = look_up(library, "SDL_SetHint", f.set_hint) &&
                          look_up(library, "SDL_LogSetOutputFunction", f.log_set_output_function) &&
                          look_up(library, "SDL_InitSubSystem", f.init_subsystem) &&
                          look_up(library, "SDL_QuitSubSystem", f.quit_subsystem) &&
                          look_up(library, "SDL_Quit", f.quit) &&
                          look_up(library, "SDL_OpenAudioDevice", f.open_audio_device) &&
                          look_up(library, "SDL_CloseAudioDevice", f.close_audio_device) &&
                          look_up(library, "SDL_PauseAudioDevice", f.pause_audio_device) &&
                          look_up(library, "SDL_GetAudioDeviceStatus", f.get_audio_device_status) &&
                          look_up(library, "SDL_LockAudioDevice", f.lock_audio_device) &&
                          look_up(library, "SDL_UnlockAudioDevice", f.unlock_audio_device) &&
                          look_up(library, "SDL_GetError", f.get_error);
    if (!complete) {
        load_failure = "the installed SDL2 (libSDL2-2.0.so.0) is too old";
        return std::nullopt;
    }
    return f;
}

}  // namespace

const SdlAudioFunctions* sdl_audio_functions() {
    static const std::optional<SdlAudioFunctions> functions = load();
    return functions ? &*functions : nullptr;
}

const char* sdl_load_failure() {
    return load_failure;
}

}  // namespace oq::console::audio
