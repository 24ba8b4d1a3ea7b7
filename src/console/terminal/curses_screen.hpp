// Draws the console's frames on the terminal through ncursesw: only what changed since the last
// frame, the 80x25 screen centred with the border colour around it, or a notice when the terminal
// is too small. It never reads keys and never gives the terminal back (terminal_restore does).
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "console/screen_types.hpp"
#include "console/terminal/cursor_kind.hpp"
#include "console/terminal/palette.hpp"
#include "console/terminal/screen_layout.hpp"

struct screen;  // ncurses' SCREEN

namespace oq::console::terminal {

class CursesScreen {
  public:
    // Starts ncurses on the given streams; nothing is sent until the first draw. `utf8` says the
    // locale can show Unicode; otherwise every glyph is drawn as its ASCII stand-in.
    CursesScreen(std::FILE* out, std::FILE* in, bool utf8);
    ~CursesScreen();
    CursesScreen(const CursesScreen&) = delete;
    CursesScreen& operator=(const CursesScreen&) = delete;

    // Shows `frame`, sending only the difference to what the terminal shows now.
    void draw(const Frame& frame);

    // The terminal has a new size, or was handed to something else for a while: the next draw
    // sends everything again.
    void resize(int rows, int cols);
    void repaint_all() { full_repaint_ = true; }

    int rows() const;
    int cols() const;
    ColorDepth color_depth() const { return depth_; }

    // The bytes that leave our screen: normal colours, the player's cursor, the player's screen.
    std::string leave_sequence() const;
    // The bytes that bring our screen back after leave_sequence() (the alternate screen).
    std::string enter_sequence() const;
    // True when the game runs on the alternate screen, so the player's screen comes back at exit.
    bool has_alternate_screen() const;

  private:
    void paint_border(const Frame& frame);
    void put_cells(const Frame& frame, bool all);
    void put_cell(int row, int col, std::uint8_t ch, const TerminalStyle& style);
    void draw_notice();
    void show_cursor_kind(CursorKind kind);

    screen* screen_ = nullptr;
    int out_fd_;
    ColorDepth depth_ = ColorDepth::none;
    wchar_t glyphs_[256];
    bool has_cursor_style_ = false;  // the terminal takes the cursor-style request (DECSCUSR)

    std::optional<Frame> shown_;  // what the terminal shows now, when it shows the 80x25 screen
    Placement placement_;
    bool full_repaint_ = true;
    std::optional<CursorKind> cursor_shown_;
};

}  // namespace oq::console::terminal
