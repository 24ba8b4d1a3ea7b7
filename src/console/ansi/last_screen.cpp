// Printing the last screen as flowing text: one style change per run of a colour, a line end
// after each row.
#include "console/ansi/last_screen.hpp"

#include "console/ansi/palette.hpp"
#include "console/ansi/screen_writer.hpp"
#include "console/cp437.hpp"

namespace oq::console::ansi {
namespace {

// A blank on black: nothing a player on a dark terminal could see.
bool invisible(const Cell& cell) {
    return is_blank_glyph(cell.ch) && background_of(cell.attr) == 0;
}

int last_visible_row(const Frame& frame, const LeftOutRows& left_out) {
    for (int y = kScreenHeight; y >= 1; --y) {
        if (left_out.contains(y)) continue;
        for (int x = 1; x <= kScreenWidth; ++x) {
            if (!invisible(frame.at(x, y))) return y;
        }
    }
    return 0;
}

}  // namespace

std::string print_last_screen(const Frame& frame, const TerminalCaps& caps,
                              const GlyphTable& glyphs, const LeftOutRows& left_out,
                              int terminal_cols) {
    ScreenWriter writer(caps, 1, terminal_cols);
    const int last_row = last_visible_row(frame, left_out);
    for (int y = 1; y <= last_row; ++y) {
        if (left_out.contains(y)) continue;
        for (int x = 1; x <= kScreenWidth; ++x) {
            const Cell& cell = frame.at(x, y);
            writer.flow(glyphs[cell.ch], style_for(cell.attr, frame.mode, caps.depth));
        }
        // A terminal without the late wrap has already gone to the next line after its last
        // column: another line end would leave an empty line.
        writer.end_line(kScreenWidth >= terminal_cols && caps.wraps_at_margin && !caps.late_wrap);
    }
    return writer.take();
}

}  // namespace oq::console::ansi
