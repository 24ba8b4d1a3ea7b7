// What a key pressed in the window means: a console key, Ctrl-Break, the window's own fullscreen
// switch, or nothing (characters come through SDL's text input instead, so every keyboard layout
// types what its keys show).
#pragma once

#include <SDL.h>

#include <cstdint>

#include "console/screen_types.hpp"

namespace oq::console::window {

struct KeyCommand {
    enum class Kind {
        none,               // a character key, a modifier, or a key the game has no use for
        key,                // `key` for the console
        interrupt,          // Ctrl-C or Ctrl-Break
        toggle_fullscreen,  // Alt+Enter or F11
    };
    Kind kind = Kind::none;
    Key key{};
    friend bool operator==(const KeyCommand&, const KeyCommand&) = default;
};

// The meaning of a key press with the modifiers held (SDL's KMOD_ bits).
KeyCommand key_command(SDL_Keycode key, std::uint16_t modifiers);

// Whether the key only changes what other keys mean (Shift, Ctrl, Alt, the locks...): pressed on
// its own it is not "any key".
bool is_modifier(SDL_Keycode key);

}  // namespace oq::console::window
