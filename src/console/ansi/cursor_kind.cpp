// Scan lines to cursor kinds.
#include "console/ansi/cursor_kind.hpp"

namespace oq::console::ansi {
namespace {

// Classes a cursor's scan lines as hidden, block or underline by the share of the character cell
// they cover.
constexpr int kColourCellLines = 8;
constexpr int kMonoCellLines = 14;

}  // namespace

CursorKind cursor_kind(CursorShape shape, TextMode mode) {
    if (shape.hidden()) return CursorKind::hidden;
    const int cell_lines = mode == TextMode::mono_80 ? kMonoCellLines : kColourCellLines;
    const int covered = shape.end_line - (shape.start_line & 0x1F) + 1;
    return 2 * covered >= cell_lines ? CursorKind::block : CursorKind::underline;
}

}  // namespace oq::console::ansi
