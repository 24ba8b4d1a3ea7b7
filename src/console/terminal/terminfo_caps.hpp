// The capabilities of the player's terminal, read from its terminfo entry.
#pragma once

#include "console/ansi/terminal_caps.hpp"

namespace oq::console::terminal {

// The capabilities of the terminal `term` (nullptr: the one TERM names) on `fd`, from terminfo.
// False when terminfo knows no such terminal.
bool read_terminal_caps(const char* term, int fd, ansi::TerminalCaps& caps);

}  // namespace oq::console::terminal
