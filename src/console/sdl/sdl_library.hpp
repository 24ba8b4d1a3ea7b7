// SDL2, loaded when the speaker's first tone or the window needs it rather than when the program
// starts. The library links some fifty others (video, audio servers, codecs): loading them at
// start-up cost every terminal game tens of milliseconds and several megabytes, whether it ever
// made a sound or not, and a machine without SDL2 still plays in the terminal.
#pragma once

#include <SDL.h>

#include <string>

namespace oq::console::sdl {

// The SDL functions the speaker and the window call.
struct SdlFunctions {
    decltype(&SDL_SetHint) set_hint;
    decltype(&SDL_LogSetOutputFunction) log_set_output_function;
    decltype(&SDL_InitSubSystem) init_subsystem;
    decltype(&SDL_QuitSubSystem) quit_subsystem;
    decltype(&SDL_WasInit) was_init;
    decltype(&SDL_Quit) quit;
    decltype(&SDL_GetError) get_error;
    // audio
    decltype(&SDL_OpenAudioDevice) open_audio_device;
    decltype(&SDL_CloseAudioDevice) close_audio_device;
    decltype(&SDL_PauseAudioDevice) pause_audio_device;
    decltype(&SDL_GetAudioDeviceStatus) get_audio_device_status;
    decltype(&SDL_LockAudioDevice) lock_audio_device;
    decltype(&SDL_UnlockAudioDevice) unlock_audio_device;
    // video
    decltype(&SDL_GetCurrentVideoDriver) get_current_video_driver;
    decltype(&SDL_CreateWindow) create_window;
    decltype(&SDL_DestroyWindow) destroy_window;
    decltype(&SDL_SetWindowTitle) set_window_title;
    decltype(&SDL_SetWindowIcon) set_window_icon;
    decltype(&SDL_CreateRGBSurfaceWithFormatFrom) create_rgb_surface_with_format_from;
    decltype(&SDL_FreeSurface) free_surface;
    decltype(&SDL_SetWindowMinimumSize) set_window_minimum_size;
    decltype(&SDL_SetWindowFullscreen) set_window_fullscreen;
    decltype(&SDL_GetWindowFlags) get_window_flags;
    decltype(&SDL_GetWindowDisplayIndex) get_window_display_index;
    decltype(&SDL_GetDisplayUsableBounds) get_display_usable_bounds;
    decltype(&SDL_GetWindowSurface) get_window_surface;
    decltype(&SDL_UpdateWindowSurfaceRects) update_window_surface_rects;
    decltype(&SDL_LockSurface) lock_surface;
    decltype(&SDL_UnlockSurface) unlock_surface;
    decltype(&SDL_MapRGB) map_rgb;
    decltype(&SDL_WaitEventTimeout) wait_event_timeout;
    decltype(&SDL_PollEvent) poll_event;
    decltype(&SDL_StartTextInput) start_text_input;
};

// Loads SDL2 on the first call and gives its functions; nullptr when it cannot be loaded (the
// game then runs silent, and the window cannot open). The library stays loaded until the program
// ends.
const SdlFunctions* sdl_functions();

// Why sdl_functions() gave nullptr, in words for the player.
const char* sdl_load_failure();

// SDL's own words for its last error, kept to one line of plain text (they reach the player's
// terminal): " (SDL: ...)", or nothing.
std::string sdl_says(const SdlFunctions& sdl);

}  // namespace oq::console::sdl
