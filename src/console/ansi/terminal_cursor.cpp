// Scan lines to cursor kinds.
#include "console/ansi/terminal_cursor.hpp"

namespace oq::console::ansi {
TerminalCursor terminal_cursor(CursorShape shape, TextMode mode) {
    if (shape.hidden()) return TerminalCursor::hidden;
    const int cell_lines = cursor_cell_lines(mode);
    const int covered = shape.end_line - (shape.start_line & 0x1F) + 1;
    return 2 * covered >= cell_lines ? TerminalCursor::block : TerminalCursor::underline;
}

}  // namespace oq::console::ansi
