// SDL's key codes against the console's named keys, and the window's own key combinations.
#include "console/window/sdl_keys.hpp"

#include <algorithm>
#include <iterator>

#include "console/named_keys.hpp"

namespace oq::console::window {
namespace {

// One pairing of an SDL key code with a console key. key_command scans tables of these from the
// top and takes the first match, so several codes may share a named key, as the three Return codes
// do.
struct SdlKeyRow {
    SDL_Keycode sdl;
    NamedKey named;
};

// F11 is missing: it switches fullscreen, as in most desktop programs.
constexpr SdlKeyRow kSdlKeys[] = {
    {SDLK_RETURN, NamedKey::enter},
    {SDLK_KP_ENTER, NamedKey::enter},
    {SDLK_RETURN2, NamedKey::enter},
    {SDLK_ESCAPE, NamedKey::escape},
    {SDLK_BACKSPACE, NamedKey::backspace},
    {SDLK_TAB, NamedKey::tab},
    {SDLK_UP, NamedKey::up},
    {SDLK_DOWN, NamedKey::down},
    {SDLK_LEFT, NamedKey::left},
    {SDLK_RIGHT, NamedKey::right},
    {SDLK_HOME, NamedKey::home},
    {SDLK_END, NamedKey::end},
    {SDLK_PAGEUP, NamedKey::page_up},
    {SDLK_PAGEDOWN, NamedKey::page_down},
    {SDLK_INSERT, NamedKey::insert},
    {SDLK_DELETE, NamedKey::del},
    {SDLK_F1, NamedKey::f1},
    {SDLK_F2, NamedKey::f2},
    {SDLK_F3, NamedKey::f3},
    {SDLK_F4, NamedKey::f4},
    {SDLK_F5, NamedKey::f5},
    {SDLK_F6, NamedKey::f6},
    {SDLK_F7, NamedKey::f7},
    {SDLK_F8, NamedKey::f8},
    {SDLK_F9, NamedKey::f9},
    {SDLK_F10, NamedKey::f10},
    {SDLK_F12, NamedKey::f12},
};

// The keypad's keys with Num Lock off; with it on they type digits through text input.
constexpr SdlKeyRow kKeypadKeys[] = {
    {SDLK_KP_8, NamedKey::up},      {SDLK_KP_2, NamedKey::down},
    {SDLK_KP_4, NamedKey::left},    {SDLK_KP_6, NamedKey::right},
    {SDLK_KP_7, NamedKey::home},    {SDLK_KP_1, NamedKey::end},
    {SDLK_KP_9, NamedKey::page_up}, {SDLK_KP_3, NamedKey::page_down},
    {SDLK_KP_0, NamedKey::insert},  {SDLK_KP_PERIOD, NamedKey::del},
};

KeyCommand console(NamedKey named) {
    return {KeyCommand::Kind::key, console_key(named)};
}

// Matched by key code, not by KMOD_ bits, so the left and right keys each need an entry.
constexpr SDL_Keycode kModifierKeys[] = {
    SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL,    SDLK_RCTRL,        SDLK_LALT,       SDLK_RALT,
    SDLK_LGUI,   SDLK_RGUI,   SDLK_CAPSLOCK, SDLK_NUMLOCKCLEAR, SDLK_SCROLLLOCK, SDLK_MODE,
};

}  // namespace

// key_command gives Kind::none for these keys just as for a character key; only this test tells
// the two apart.
bool is_modifier(SDL_Keycode key) {
    return std::find(std::begin(kModifierKeys), std::end(kModifierKeys), key) !=
           std::end(kModifierKeys);
}

KeyCommand key_command(SDL_Keycode key, std::uint16_t modifiers) {
    // KMOD_CTRL and KMOD_ALT each cover the left and right key, so either bit is enough.
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    // Other modifiers don't matter: Ctrl+Shift+C interrupts too. Pause without Ctrl falls through
    // to Kind::none.
    if (ctrl && (key == SDLK_c || key == SDLK_PAUSE || key == SDLK_CANCEL)) {
        return {KeyCommand::Kind::interrupt, {}};
    }
    // Has to come before the table, which ignores modifiers: Alt+Enter would otherwise be found
    // there as plain enter.
    if (key == SDLK_F11 || (alt && enter)) return {KeyCommand::Kind::toggle_fullscreen, {}};
    for (const SdlKeyRow& row : kSdlKeys) {
        if (row.sdl == key) return console(row.named);
    }
    // Keypad 8 is up with Num Lock off and Kind::none with it on. Keypad Enter sits in the first
    // table, so it works either way.
    if ((modifiers & KMOD_NUM) == 0) {
        for (const SdlKeyRow& row : kKeypadKeys) {
            if (row.sdl == key) return console(row.named);
        }
    }
    return {};
}

}  // namespace oq::console::window
