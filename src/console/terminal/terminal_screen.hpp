// Draws the console's frames on the terminal: only what changed since the last frame, as few bytes
// as the terminal allows and in one write, the 80x25 screen centred with the border colour around
// it, or a notice when the terminal is too small. It never reads keys and never gives the
// terminal back (terminal_restore does).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "console/screen_types.hpp"
#include "console/terminal/cursor_kind.hpp"
#include "console/terminal/palette.hpp"
#include "console/terminal/screen_layout.hpp"
#include "console/terminal/screen_writer.hpp"
#include "console/terminal/terminal_caps.hpp"

namespace oq::console::terminal {

class TerminalScreen {
  public:
    // Reads the terminal's capabilities for the terminal on `out_fd`; nothing is sent until the
    // first draw. `utf8` says the locale can show Unicode; otherwise every glyph is drawn as its
    // ASCII stand-in. Throws std::runtime_error when terminfo does not know the terminal.
    TerminalScreen(int out_fd, bool utf8);
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    // Shows `frame`, sending only the difference to what the terminal shows now.
    void draw(const Frame& frame);

    // The terminal has a new size, or was handed to something else for a while: the next draw
    // sends everything again.
    void resize(int rows, int cols);
    void repaint_all() { full_repaint_ = true; }

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    ColorDepth color_depth() const { return caps_.depth; }

    // The bytes that leave our screen: normal colours, wrapping, the player's cursor, the
    // player's screen.
    std::string leave_sequence() const;
    // The bytes that bring our screen back after leave_sequence(): the alternate screen, and
    // wrapping off (the model decides every cell, even the bottom-right one).
    std::string enter_sequence() const;
    // True when the game runs on the alternate screen, so the player's screen comes back at exit.
    bool has_alternate_screen() const { return !caps_.leave_screen.empty(); }

  private:
    void start_afresh();
    void paint_border(const Frame& frame);
    void put_cells(const Frame& frame, bool all);
    void draw_notice();
    void show_cursor_kind(CursorKind kind);

    int out_fd_;
    TerminalCaps caps_;
    int rows_ = 0, cols_ = 0;
    ScreenWriter writer_;
    std::array<std::string, 256> glyphs_;  // each code page 437 byte as the terminal shows it

    bool entered_ = false;        // the first frame brought our screen up
    std::optional<Frame> shown_;  // what the terminal shows now, when it shows the 80x25 screen
    Placement placement_;
    bool full_repaint_ = true;
    std::optional<CursorKind> cursor_shown_;
};

}  // namespace oq::console::terminal
