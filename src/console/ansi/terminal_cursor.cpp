// Scan lines to cursor kinds.
#include "console/ansi/cursor_kind.hpp"

namespace oq::console::ansi {
CursorKind cursor_kind(CursorShape shape, TextMode mode) {
    if (shape.hidden()) return CursorKind::hidden;
    const int cell_lines = cursor_cell_lines(mode);
    const int covered = shape.end_line - (shape.start_line & 0x1F) + 1;
    return 2 * covered >= cell_lines ? CursorKind::block : CursorKind::underline;
}

}  // namespace oq::console::ansi
