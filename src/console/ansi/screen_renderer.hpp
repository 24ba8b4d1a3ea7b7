// Turns the console's frames into the bytes that show them on a terminal: only what changed since
// the last frame, as few bytes as the terminal allows, the 80x25 screen centred with the border
// colour around it (on fewer than 25 rows without rows that carry no text), or a notice when the
// terminal is too small. It knows no file descriptor:
// the terminal device writes its bytes to the terminal, the web device hands them to the page.
#pragma once

#include <optional>
#include <string>

#include "console/ansi/glyph_table.hpp"
#include "console/ansi/palette.hpp"
#include "console/ansi/screen_layout.hpp"
#include "console/ansi/screen_writer.hpp"
#include "console/ansi/short_screen.hpp"
#include "console/ansi/terminal_caps.hpp"
#include "console/ansi/terminal_cursor.hpp"
#include "console/screen_types.hpp"

namespace oq::console::ansi {

class ScreenRenderer {
  public:
    // Nothing is produced until the first frame, which brings up our screen.
    ScreenRenderer(const TerminalCaps& caps, const GlyphTable& glyphs, int rows, int cols);
    ScreenRenderer(const ScreenRenderer&) = delete;  // the writer keeps a reference to caps_
    ScreenRenderer& operator=(const ScreenRenderer&) = delete;

    // The bytes that show `frame`, sending only the difference to what the terminal shows now.
    std::string render(const Frame& frame);

    // The terminal has a new size, or was handed to something else for a while: the next frame
    // sends everything again.
    void resize(int rows, int cols);
    void repaint_all() { full_repaint_ = true; }

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    const TerminalCaps& caps() const { return caps_; }

    // The bytes that leave our screen: normal colours, our screen erased from the top, wrapping,
    // the player's cursor, the player's screen.
    std::string leave_sequence() const;
    // The bytes that bring our screen back after leave_sequence(): the alternate screen, and
    // wrapping off (the model decides every cell, even the bottom-right one).
    std::string enter_sequence() const;
    // The bytes that print the screen as last shown on the player's screen, after
    // leave_sequence() (see print_last_screen); empty when the notice was shown instead.
    std::string last_screen() const;
    // The screen rows left out on a terminal of fewer than 25 rows now; empty when every row is
    // shown.
    const LeftOutRows& rows_left_out() const { return left_out_; }

    // True when the game runs on the alternate screen, so the player's screen comes back at exit.
    bool has_alternate_screen() const { return !caps_.leave_screen.empty(); }

  private:
    void start_afresh();
    void paint_border(const Frame& frame);
    void put_cells(const Frame& frame, bool all);
    void draw_notice();
    void show_terminal_cursor(TerminalCursor kind);

    TerminalCaps caps_;
    GlyphTable glyphs_;
    int rows_ = 0, cols_ = 0;
    ScreenWriter writer_;

    bool entered_ = false;        // the first frame brought our screen up
    std::optional<Frame> shown_;  // what the terminal shows now, when it shows the 80x25 screen
    Placement placement_;
    LeftOutRows left_out_;  // the screen rows the terminal does not show
    bool full_repaint_ = true;
    std::optional<TerminalCursor> cursor_shown_;
};

}  // namespace oq::console::ansi
