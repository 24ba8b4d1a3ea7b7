// libvterm behind the TerminalView: a screen with the alternate screen enabled, UTF-8 input, and
// the terminal properties (cursor, alternate screen) followed through its callbacks.
#include "pty/terminal_view.hpp"

#include <vterm.h>

#include "console/cp437.hpp"

#include <string>

namespace oq::testing {
namespace {

int settermprop(VTermProp prop, VTermValue* value, void* self);
int sb_pushline(int cols, const VTermScreenCell* cells, void* self);

// The entries go by position, in the order libvterm declares them; it skips the null ones. The
// last is the callback that would hand scrolled-off rows back to the screen, so rows in
// scrollback_ stay there.
const VTermScreenCallbacks kCallbacks = {
    nullptr, nullptr, nullptr, settermprop, nullptr, nullptr, sb_pushline, nullptr,
};

// Only forwards: `self` is the TerminalView given at registration, and the static member can reach
// its private fields.
int settermprop(VTermProp prop, VTermValue* value, void* self) {
    return TerminalView::on_termprop(static_cast<int>(prop), value, self);
}

int sb_pushline(int cols, const VTermScreenCell* cells, void* self) {
    return TerminalView::on_pushline(cols, cells, self);
}

// A cell's characters as UTF-8; an empty cell reads as a space.
std::string glyph_of(const VTermScreenCell& cell) {
    if (cell.chars[0] == 0) return " ";
    std::string glyph;
    // A cell holds a base character and any combining marks after it. The list ends at a zero or,
    // when full, at the array's end, so both tests are needed.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
        oq::console::append_utf8(glyph, cell.chars[i]);
    }
    return glyph;
}

// Colours 16-255 as xterm, VTE, kitty and most terminals show them. libvterm 0.1 has an older
// cube (steps of 51), which no terminal a player uses still has.
Rgb xterm256_rgb(int index) {
    // Indices 16-231 are a 6x6x6 cube and 232-255 a grey ramp from 8 to 238. Index 208 is 192 in
    // the cube: 192 / 36 = 5, 32 % 6 = 2 and 192 % 6 = 0, which gives {255, 135, 0}. An index
    // below 16 must not come here, as it would make `cube` negative.
    static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
    if (index >= 232) {
        const int grey = 8 + 10 * (index - 232);
        return {grey, grey, grey};
    }
    const int cube = index - 16;
    return {kLevels[cube / 36], kLevels[(cube / 6) % 6], kLevels[cube % 6]};
}

// The colour is taken by value because libvterm converts it in place. The first 16 indices and the
// default colours go through libvterm's own tables.
Rgb shown_rgb(const VTermScreen* screen, VTermColor colour) {
    if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx >= 16) {
        return xterm256_rgb(colour.indexed.idx);
    }
    vterm_screen_convert_color_to_rgb(screen, &colour);
    return {colour.rgb.red, colour.rgb.green, colour.rgb.blue};
}

// Answers to queries are dropped: the programs under test never ask.
void discard_output(const char*, std::size_t, void*) {}

}  // namespace

TerminalView::TerminalView(int rows, int cols) : rows_(rows), cols_(cols) {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, discard_output, nullptr);
    screen_ = vterm_obtain_screen(vt_);
    // Without this libvterm ignores a program's switch to the alternate screen.
    vterm_screen_enable_altscreen(screen_, 1);
    // libvterm keeps this address for its callbacks, so the view must not move; that is why it
    // cannot be copied. Registered before the reset, so the starting cursor properties are
    // reported too.
    vterm_screen_set_callbacks(screen_, &kCallbacks, this);
    vterm_screen_reset(screen_, 1);
}

TerminalView::~TerminalView() {
    // Frees the screen as well, which belongs to the terminal.
    vterm_free(vt_);
}

// The parser keeps its state between calls, so an escape sequence or UTF-8 character may be split
// across two feeds. The callbacks run inside the write, and their fields are up to date on return.
void TerminalView::feed(std::string_view bytes) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
}

void TerminalView::resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    vterm_set_size(vt_, rows, cols);
}

void TerminalView::set_default_colours(Rgb fg, Rgb bg) {
    VTermColor default_fg, default_bg;
    // Set as direct RGB values, so cells left in these colours report an index of -1.
    vterm_color_rgb(&default_fg, fg.r, fg.g, fg.b);
    vterm_color_rgb(&default_bg, bg.r, bg.g, bg.b);
    vterm_state_set_default_colors(vterm_obtain_state(vt_), &default_fg, &default_bg);
}

int TerminalView::on_pushline(int cols, const void* raw, void* self) {
    auto& view = *static_cast<TerminalView*>(self);
    // The alternate screen keeps no scrollback; this libvterm still reports its scrolling.
    if (view.alternate_screen_) return 1;
    const auto* cells = static_cast<const VTermScreenCell*>(raw);
    // The cells are libvterm's and only lent for this call, so the row is copied out as text, at
    // full width with its trailing spaces.
    std::string line;
    for (int i = 0; i < cols; ++i) line += glyph_of(cells[i]);
    view.scrollback_.push_back(std::move(line));
    return 1;
}

// On the alternate screen, the rows after the scrollback are that screen's, not the normal one's.
std::vector<std::string> TerminalView::all_lines() const {
    std::vector<std::string> lines = scrollback_;
    for (int y = 1; y <= rows_; ++y) lines.push_back(row(y));
    return lines;
}

int TerminalView::on_termprop(int prop, const void* raw, void* self) {
    auto& view = *static_cast<TerminalView*>(self);
    const auto* value = static_cast<const VTermValue*>(raw);
    // The property decides which member of the value union is set: a number for the cursor shape,
    // a boolean for the other three.
    switch (prop) {
        case VTERM_PROP_CURSORVISIBLE:
            view.cursor_visible_ = value->boolean != 0;
            break;
        case VTERM_PROP_CURSORBLINK:
            view.cursor_blink_ = value->boolean != 0;
            break;
        case VTERM_PROP_CURSORSHAPE:
            view.cursor_shape_ = value->number;
            break;
        case VTERM_PROP_ALTSCREEN:
            view.alternate_screen_ = value->boolean != 0;
            break;
        default:
            break;
    }
    // Tells libvterm the change is accepted; on a 0 it would not carry out the property change.
    return 1;
}

// Stops at the right edge instead of wrapping: on 80 columns, 5 cells from column 78 give only 78,
// 79 and 80.
std::string TerminalView::text(int x, int y, int len) const {
    std::string out;
    for (int i = 0; i < len && x + i <= cols_; ++i) out += cell(x + i, y).glyph;
    return out;
}

std::string TerminalView::screen_text() const {
    std::string out;
    for (int y = 1; y <= rows_; ++y) {
        if (y < 10) out += ' ';
        out += std::to_string(y);
        out += '|';
        out += row(y);
        out += "|\n";
    }
    return out;
}

// Looks at one row at a time, so text that wraps onto the next row is not found.
bool TerminalView::contains(std::string_view wanted) const {
    for (int y = 1; y <= rows_; ++y) {
        if (row(y).find(wanted) != std::string::npos) return true;
    }
    return false;
}

CellLook TerminalView::cell(int x, int y) const {
    VTermScreenCell raw{};
    CellLook look;
    // Takes 1-based x and y, while libvterm wants the row first and counts from 0. Outside the
    // screen the look stays at its defaults, with an empty glyph where a blank cell has a space.
    if (!vterm_screen_get_cell(screen_, VTermPos{y - 1, x - 1}, &raw)) return look;
    look.glyph = glyph_of(raw);
    look.default_bg = VTERM_COLOR_IS_DEFAULT_BG(&raw.bg);
    if (VTERM_COLOR_IS_INDEXED(&raw.fg)) look.fg_index = raw.fg.indexed.idx;
    if (VTERM_COLOR_IS_INDEXED(&raw.bg)) look.bg_index = raw.bg.indexed.idx;
    // Reverse video is only flagged below; these colours are not swapped for it.
    look.fg = shown_rgb(screen_, raw.fg);
    look.bg = shown_rgb(screen_, raw.bg);
    look.bold = raw.attrs.bold != 0;
    look.blink = raw.attrs.blink != 0;
    look.underline = raw.attrs.underline != 0;
    look.reverse = raw.attrs.reverse != 0;
    return look;
}

int TerminalView::cursor_x() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    // libvterm counts from 0: its column 0 is column 1 here, matching cell and text.
    return pos.col + 1;
}

int TerminalView::cursor_y() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row + 1;
}

}  // namespace oq::testing
