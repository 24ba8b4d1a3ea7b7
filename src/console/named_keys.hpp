// The keys without a character that a keyboard device names (Enter, arrows, function keys...),
// and the console key each one is: one table for every device that gets named keys rather than
// bytes, the desktop window's SDL keys and the page's keydown events alike.
#pragma once

#include <string_view>

#include "console/screen_types.hpp"

namespace oq::console {

enum class NamedKey {
    enter,
    escape,
    backspace,
    tab,
    up,
    down,
    left,
    right,
    home,
    end,
    page_up,
    page_down,
    insert,
    del,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
};

// The console key a named key is: a character (Enter, Esc, Backspace, Tab) or a scan code.
Key console_key(NamedKey key);

inline constexpr int kNamedKeyCount = static_cast<int>(NamedKey::f12) + 1;

// The name a browser gives the key in KeyboardEvent.key ("Enter", "ArrowUp", "F1"...): the page
// is told these names with their console keys, so its keydown events read this table too.
std::string_view dom_name(NamedKey key);

}  // namespace oq::console
