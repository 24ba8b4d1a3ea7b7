// SDL2, loaded the first time the speaker needs it rather than when the program starts. The
// library links some fifty others (video, audio servers, codecs): loading them at start-up cost
// every game tens of milliseconds and several megabytes, whether it ever made a sound or not.
#pragma once

#include <SDL.h>

namespace oq::console::audio {

// The SDL functions the speaker calls.
struct SdlAudioFunctions {
    decltype(&SDL_SetHint) set_hint;
    decltype(&SDL_LogSetOutputFunction) log_set_output_function;
    decltype(&SDL_InitSubSystem) init_subsystem;
    decltype(&SDL_QuitSubSystem) quit_subsystem;
    decltype(&SDL_Quit) quit;
    decltype(&SDL_OpenAudioDevice) open_audio_device;
    decltype(&SDL_CloseAudioDevice) close_audio_device;
    decltype(&SDL_PauseAudioDevice) pause_audio_device;
    decltype(&SDL_GetAudioDeviceStatus) get_audio_device_status;
    decltype(&SDL_LockAudioDevice) lock_audio_device;
    decltype(&SDL_UnlockAudioDevice) unlock_audio_device;
    decltype(&SDL_GetError) get_error;
};

// Loads SDL2 on the first call and gives its functions; nullptr when it cannot be loaded, and the
// game then runs silent. The library stays loaded until the program ends.
const SdlAudioFunctions* sdl_audio_functions();

// Why sdl_audio_functions() gave nullptr, in words for the player.
const char* sdl_load_failure();

}  // namespace oq::console::audio
