// What xterm.js understands, as the screen renderer wants it: xterm's sequences with colours sent
// as exact 24-bit values, so the page shows the VGA palette itself.
#pragma once

#include "console/ansi/terminal_caps.hpp"

namespace oq::console::web {

// The capabilities of an xterm.js terminal of exactly 80x25 cells.
ansi::TerminalCaps xterm_js_caps();

}  // namespace oq::console::web
