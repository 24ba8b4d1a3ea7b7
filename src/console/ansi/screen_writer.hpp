// Turns the cells a frame changes into the fewest bytes the terminal needs. It remembers where
// the terminal's cursor is and which colours and attributes are in force, and sends only the
// moves and changes that differ: a glyph that changes colour beside the last one costs a colour
// and the glyph, nothing more. It only collects bytes; the caller writes them at once.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/ansi/palette.hpp"
#include "console/ansi/terminal_caps.hpp"

namespace oq::console::ansi {

class ScreenWriter {
  public:
    ScreenWriter(const TerminalCaps& caps, int rows, int cols);

    void resize(int rows, int cols);
    // The terminal's cursor and attributes are no longer known (at the start, after a resize or
    // after the terminal was handed to something else): the next output sets them afresh.
    void forget();

    // Shows `glyph` (one cell's worth of UTF-8) in `style` at a 0-based row and column.
    void put(int row, int col, std::string_view glyph, const TerminalStyle& style);
    // `count` blank cells in `style` from a row and column, by an erase sequence where the
    // terminal fills erased cells with the background colour.
    void fill(int row, int col, int count, const TerminalStyle& style);
    // Puts the cursor at a row and column.
    void move(int row, int col);
    // Shows `glyph` in `style` wherever the terminal's cursor is, as printed text flows: the
    // cursor's place is no longer known afterwards.
    void flow(std::string_view glyph, const TerminalStyle& style);
    // Ends a line of flowing text: normal attributes first (a line feed that scrolls would paint
    // the new line in the current background), then a carriage return and line feed unless the
    // terminal already wrapped (`wrapped`).
    void end_line(bool wrapped);
    // A sequence that neither moves the cursor nor changes attributes (a cursor shape).
    void raw(std::string_view bytes) { out_ += bytes; }

    // The bytes collected so far; the writer is empty afterwards.
    std::string take();

  private:
    void set_style(const TerminalStyle& style);
    std::string cheapest_move(int row, int col) const;
    void after_write(int row, int last_col);

    const TerminalCaps& caps_;
    int rows_, cols_;
    bool last_cell_writable_;
    std::string out_;
    std::optional<int> row_, col_;        // the terminal's cursor, when known
    std::optional<TerminalStyle> style_;  // the attributes in force, when known
};

}  // namespace oq::console::ansi
