// The cursor moves and attribute changes of ScreenWriter, each the shortest the terminal offers.
#include "console/ansi/screen_writer.hpp"

#include <initializer_list>
#include <tuple>

namespace oq::console::ansi {
namespace {

// Below this many blanks, spaces cost no more than an erase and the move past it.
constexpr int kShortestErase = 8;

}  // namespace

ScreenWriter::ScreenWriter(const TerminalCaps& caps, int rows, int cols)
    : caps_(caps),
      rows_(rows),
      cols_(cols),
      // Writing the bottom-right cell scrolls a terminal that wraps at once; the screen turns
      // wrapping off where it can.
      last_cell_writable_(!caps.wraps_at_margin || caps.late_wrap || !caps.wrap_off.empty()) {}

void ScreenWriter::resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    forget();
}

void ScreenWriter::forget() {
    row_.reset();
    col_.reset();
    style_.reset();
}

void ScreenWriter::put(int row, int col, std::string_view glyph, const TerminalStyle& style) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return;
    if (row == rows_ - 1 && col == cols_ - 1 && !last_cell_writable_) return;
    move(row, col);
    set_style(style);
    out_ += glyph;
    after_write(row, col);
}

void ScreenWriter::fill(int row, int col, int count, const TerminalStyle& style) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return;
    if (count > cols_ - col) count = cols_ - col;
    const bool erase_colours = caps_.background_colour_erase;
    if (erase_colours && count >= kShortestErase && !caps_.erase_to_end_of_line.empty() &&
        col + count == cols_) {
        move(row, col);
        set_style(style);
        out_ += caps_.erase_to_end_of_line;
        return;
    }
    if (erase_colours && count >= kShortestErase && !caps_.erase_cells.empty()) {
        move(row, col);
        set_style(style);
        out_ += TerminalCaps::fill(caps_.erase_cells, count);
        return;  // the cursor stays where the erase began
    }
    for (int i = 0; i < count; ++i) put(row, col + i, " ", style);
}

void ScreenWriter::flow(std::string_view glyph, const TerminalStyle& style) {
    set_style(style);
    out_ += glyph;
    row_.reset();
    col_.reset();
}

void ScreenWriter::end_line(bool wrapped) {
    out_ += caps_.reset_attributes;
    style_.reset();
    if (!wrapped) out_ += "\r\n";
}

void ScreenWriter::move(int row, int col) {
    if (row_ == row && col_ == col) return;
    out_ += cheapest_move(row, col);
    row_ = row;
    col_ = col;
}

std::string ScreenWriter::take() {
    std::string bytes;
    bytes.swap(out_);
    return bytes;
}

void ScreenWriter::after_write(int row, int last_col) {
    // At the last column the cursor waits to wrap, or has wrapped, depending on the terminal:
    // the next move is absolute.
    if (last_col + 1 >= cols_) {
        row_.reset();
        col_.reset();
        return;
    }
    row_ = row;
    col_ = last_col + 1;
}

std::string ScreenWriter::cheapest_move(int row, int col) const {
    std::string best = TerminalCaps::fill(caps_.move_to, row, col);
    const auto consider = [&best](const std::string& candidate) {
        if (!candidate.empty() && candidate.size() < best.size()) best = candidate;
    };
    if (!row_ || !col_) return best;
    if (row == *row_) {
        consider(TerminalCaps::fill(caps_.move_to_column, col));
        if (col > *col_) consider(TerminalCaps::fill(caps_.move_right, col - *col_));
        if (col == *col_ - 1) consider(caps_.back_one);
        if (col < *col_ && !caps_.line_start.empty()) {
            consider(caps_.line_start +
                     (col > 0 ? TerminalCaps::fill(caps_.move_right, col) : std::string()));
        }
    } else if (col == *col_) {
        consider(TerminalCaps::fill(caps_.move_to_row, row));
    }
    // Carriage return and line feed: only above the last row, where the line feed cannot scroll.
    if (row == *row_ + 1 && col == 0 && row < rows_ - 1 && !caps_.line_start.empty()) {
        consider(caps_.line_start + "\n");
    }
    return best;
}

void ScreenWriter::set_style(const TerminalStyle& style) {
    if (style_ == style) return;
    // Attributes are switched off only all together, and that resets the colours too.
    const bool reset = !style_ || (style_->bold && !style.bold) ||
                       (style_->underline && !style.underline) ||
                       (style_->reverse && !style.reverse);
    if (reset) out_ += caps_.reset_attributes;
    const TerminalStyle before = reset ? TerminalStyle{-1, -1} : *style_;
    for (const auto& [on, was_on, sequence] :
         {std::tuple{style.bold, before.bold, &caps_.bold},
          std::tuple{style.underline, before.underline, &caps_.underline},
          std::tuple{style.reverse, before.reverse, &caps_.reverse}}) {
        if (on && !was_on) out_ += *sequence;
    }
    if (caps_.depth != ColorDepth::none) {
        if (style.fg != before.fg) out_ += TerminalCaps::fill(caps_.foreground, style.fg);
        if (style.bg != before.bg) out_ += TerminalCaps::fill(caps_.background, style.bg);
    }
    style_ = style;
}

}  // namespace oq::console::ansi
