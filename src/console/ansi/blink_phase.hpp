// The blink as a terminal is sent it: the console turns the blink, so each frame carries the half
// it shows, drawn into its cells.
#pragma once

#include "console/screen_types.hpp"

namespace oq::console::ansi {

// `frame` with its blink drawn into the cells: in the hidden half, glyphs with the blink attribute
// are blanks in their own colours. The attribute itself is dropped everywhere, so no terminal adds
// a blink of its own at its own rate on top (and one that never blinks, as kitty, still does).
Frame in_blink_phase(const Frame& frame);

}  // namespace oq::console::ansi
