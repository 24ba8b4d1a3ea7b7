// The screen as the text a player reads, for the page's hidden copy of it (screen readers,
// tests): 25 rows of UTF-8, whatever the colours and the blink.
#pragma once

#include <string>

#include "console/screen_types.hpp"

namespace oq::console::web {

// The 25 rows of `frame` joined by line ends, each without its trailing blanks. Glyphs that show
// an empty cell (NUL, the non-breaking space 255) read as spaces.
std::string screen_text(const Frame& frame);

// Row `y` (1-based) of `frame`, as in screen_text().
std::string screen_row(const Frame& frame, int y);

}  // namespace oq::console::web
