// Which terminal cursor stands for the PC cursor's scan lines.
#pragma once

#include "console/screen_types.hpp"

namespace oq::console::ansi {

enum class TerminalCursor { hidden, underline, block };

// A cursor that covers at least half of the character cell is a block, a thinner one an underline.
// The cell is 8 scan lines high in colour text modes and 14 on a monochrome adapter.
TerminalCursor terminal_cursor(CursorShape shape, TextMode mode);

}  // namespace oq::console::ansi
