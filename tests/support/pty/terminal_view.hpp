// What a player sees on a terminal, read with libvterm from the bytes a program writes: glyphs,
// colours and attributes of cells, the cursor, the alternate screen and the scrollback.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace oq::testing {

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// One cell as shown. Colour indices are -1 when the program set no indexed colour there.
struct CellLook {
    std::string glyph;  // UTF-8
    Rgb fg, bg;
    int fg_index = -1, bg_index = -1;
    bool default_bg = false;
    bool bold = false, blink = false, underline = false, reverse = false;
};

class TerminalView {
  public:
    TerminalView(int rows, int cols);
    ~TerminalView();
    TerminalView(const TerminalView&) = delete;
    TerminalView& operator=(const TerminalView&) = delete;

    void feed(std::string_view bytes);
    void resize(int rows, int cols);
    // The colours of cells no program coloured, as the player's theme sets them (a light theme:
    // black on white).
    void set_default_colours(Rgb fg, Rgb bg);

    int rows() const { return rows_; }
    int cols() const { return cols_; }

    // `len` cells from column x, row y (1-based) as UTF-8; an empty cell reads as a space.
    std::string text(int x, int y, int len) const;
    std::string row(int y) const { return text(1, y, cols_); }
    // Every row, numbered, for failure messages.
    std::string screen_text() const;
    bool contains(std::string_view text) const;

    CellLook cell(int x, int y) const;

    int cursor_x() const;  // 1-based
    int cursor_y() const;
    bool cursor_visible() const { return cursor_visible_; }
    bool cursor_blinks() const { return cursor_blink_; }
    int cursor_shape() const { return cursor_shape_; }  // VTERM_PROP_CURSORSHAPE_*
    bool alternate_screen() const { return alternate_screen_; }
    // The rows scrolled off the top of the normal screen, oldest first, as UTF-8 text.
    const std::vector<std::string>& scrollback() const { return scrollback_; }
    // The scrollback followed by the screen's rows: everything the player can scroll through.
    std::vector<std::string> all_lines() const;

    // libvterm's property callback (a VTermProp and VTermValue), public only for libvterm.
    static int on_termprop(int prop, const void* value, void* self);
    // libvterm's scrollback callback (a row of VTermScreenCells), public only for libvterm.
    static int on_pushline(int cols, const void* cells, void* self);

  private:
    VTerm* vt_;
    VTermScreen* screen_;
    int rows_, cols_;
    bool cursor_visible_ = true;
    bool cursor_blink_ = false;
    int cursor_shape_ = 1;
    bool alternate_screen_ = false;
    std::vector<std::string> scrollback_;
};

}  // namespace oq::testing
