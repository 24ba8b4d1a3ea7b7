// The ncursesw side of the terminal device: colour pairs, glyphs, the border and the notice.
#include "console/terminal/curses_screen.hpp"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <cwchar>
#include <stdexcept>

#include "console/cp437.hpp"

namespace oq::console::terminal {
namespace {

// A terminfo string without its padding marks ("$<5>"): they are delays for hardware terminals,
// meant for tputs, and would show as text if written as they are.
std::string without_padding(std::string text) {
    for (auto start = text.find("$<"); start != std::string::npos; start = text.find("$<", start)) {
        const auto end = text.find('>', start);
        if (end == std::string::npos) break;
        text.erase(start, end - start + 1);
    }
    return text;
}

// A capability string of the terminal, ready to write, or empty when it has none.
std::string capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return without_padding(value);
}

// DECSCUSR values: blinking, like the PC's hardware cursor.
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;
// Asks the terminal for the cursor style the player configured.
constexpr const char* kPlayersCursorStyle = "\x1b[0 q";

constexpr TerminalStyle kNoticeStyle{7, 0, false, false, false, false};

ColorDepth depth_of_terminal() {
    if (!has_colors()) return ColorDepth::none;
    // A direct-colour terminal says so with the RGB flag (ncurses then takes 0xRRGGBB numbers).
    if (tigetflag("RGB") > 0 && COLORS > 256) return ColorDepth::direct;
    if (COLORS >= 256) return ColorDepth::full256;
    if (COLORS >= 16) return ColorDepth::sixteen;
    return COLORS >= 8 ? ColorDepth::eight : ColorDepth::none;
}

void write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return;  // signals are held back here; a failed write means the terminal is gone
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

CursesScreen::CursesScreen(std::FILE* out, std::FILE* in, bool utf8) : out_fd_(fileno(out)) {
    // The size comes from the terminal (ncurses asks it), never from stale LINES and COLUMNS
    // that a shell exported: those would override it.
    ::unsetenv("LINES");
    ::unsetenv("COLUMNS");
    screen_ = newterm(nullptr, out, in);
    if (screen_ == nullptr) throw std::runtime_error("ncurses cannot drive this terminal");
    set_term(screen_);
    if (has_colors()) start_color();
    depth_ = depth_of_terminal();
    cbreak();
    noecho();
    nonl();
    // Frame pacing is ours: ncurses must not abandon an update because input is waiting.
    typeahead(-1);
    intrflush(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    // The model decides every cell; the terminal's own scrolling and line insertion stay unused.
    idlok(stdscr, FALSE);
    idcok(stdscr, FALSE);

    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<std::uint8_t>(c);
        const auto unicode = static_cast<wchar_t>(cp437_to_unicode(byte));
        // A glyph the locale would draw wider than one cell would shift the row: use the stand-in.
        const bool drawable = utf8 && ::wcwidth(unicode) == 1;
        glyphs_[c] = drawable ? unicode : static_cast<wchar_t>(cp437_to_ascii(byte));
    }
    has_cursor_style_ = !capability("Ss").empty();
}

CursesScreen::~CursesScreen() {
    // Frees ncurses' state only; nothing is sent (restore_terminal gave the terminal back).
    if (screen_ != nullptr) delscreen(screen_);
}

int CursesScreen::rows() const {
    return getmaxy(stdscr);
}
int CursesScreen::cols() const {
    return getmaxx(stdscr);
}

void CursesScreen::resize(int rows, int cols) {
    if (rows > 0 && cols > 0) resizeterm(rows, cols);
    full_repaint_ = true;
}

void CursesScreen::draw(const Frame& frame) {
    const Placement placement = place_screen(rows(), cols());
    if (full_repaint_) clearok(curscr, TRUE);
    CursorKind cursor = CursorKind::hidden;
    if (!placement.fits) {
        if (full_repaint_ || shown_ || placement != placement_) draw_notice();
        shown_.reset();
    } else {
        const bool all =
            full_repaint_ || !shown_ || placement != placement_ || shown_->mode != frame.mode;
        placement_ = placement;
        if (all || shown_->border != frame.border) paint_border(frame);
        put_cells(frame, all);
        wmove(stdscr, placement.top + frame.cursor_y - 1, placement.left + frame.cursor_x - 1);
        shown_ = frame;
        cursor = cursor_kind(frame.cursor, frame.mode);
    }
    placement_ = placement;
    wnoutrefresh(stdscr);
    doupdate();
    show_cursor_kind(cursor);
    full_repaint_ = false;
}

void CursesScreen::paint_border(const Frame& frame) {
    const TerminalStyle style = border_style(frame.border, frame.mode, depth_);
    const int right = placement_.left + kScreenWidth;
    const int bottom = placement_.top + kScreenHeight;
    for (int row = 0; row < rows(); ++row) {
        const bool beside_screen = row >= placement_.top && row < bottom;
        for (int col = 0; col < cols(); ++col) {
            if (beside_screen && col >= placement_.left && col < right) col = right;
            if (col < cols()) put_cell(row, col, ' ', style);
        }
    }
}

void CursesScreen::put_cells(const Frame& frame, bool all) {
    for (int y = 1; y <= kScreenHeight; ++y) {
        for (int x = 1; x <= kScreenWidth; ++x) {
            const Cell& cell = frame.at(x, y);
            if (!all && cell == shown_->at(x, y)) continue;
            put_cell(placement_.top + y - 1, placement_.left + x - 1, cell.ch,
                     style_for(cell.attr, frame.mode, depth_));
        }
    }
}

void CursesScreen::put_cell(int row, int col, std::uint8_t ch, const TerminalStyle& style) {
    attr_t attrs = A_NORMAL;
    if (style.bold) attrs |= A_BOLD;
    if (style.blink) attrs |= A_BLINK;
    if (style.underline) attrs |= A_UNDERLINE;
    if (style.reverse) attrs |= A_REVERSE;
    int pair = depth_ == ColorDepth::none ? 0 : alloc_pair(style.fg, style.bg);
    if (pair < 0) pair = 0;
    const wchar_t glyph[2] = {glyphs_[ch], L'\0'};
    cchar_t cell;
    setcchar(&cell, glyph, attrs, static_cast<short>(pair), &pair);
    // Placed without moving the cursor or wrapping, so even the bottom-right cell is safe.
    mvwadd_wchnstr(stdscr, row, col, &cell, 1);
}

void CursesScreen::draw_notice() {
    for (int row = 0; row < rows(); ++row) {
        for (int col = 0; col < cols(); ++col) put_cell(row, col, ' ', kNoticeStyle);
    }
    const auto notice = small_terminal_notice(rows(), cols());
    const int top = (rows() - static_cast<int>(notice.size())) / 2;
    for (std::size_t i = 0; i < notice.size(); ++i) {
        const int left = (cols() - static_cast<int>(notice[i].size())) / 2;
        for (std::size_t j = 0; j < notice[i].size(); ++j) {
            put_cell(top + static_cast<int>(i), left + static_cast<int>(j),
                     static_cast<std::uint8_t>(notice[i][j]), kNoticeStyle);
        }
    }
}

void CursesScreen::show_cursor_kind(CursorKind kind) {
    if (cursor_shown_ == kind && !full_repaint_) return;
    std::string sequence;
    const std::string normal = capability("cnorm");
    switch (kind) {
        case CursorKind::hidden:
            sequence = capability("civis");
            break;
        case CursorKind::underline:
            sequence = normal;
            if (has_cursor_style_) sequence += tiparm(capability("Ss").c_str(), kBlinkingUnderline);
            break;
        case CursorKind::block:
            sequence = normal;
            if (has_cursor_style_) {
                sequence += tiparm(capability("Ss").c_str(), kBlinkingBlock);
            } else {
                sequence += capability("cvvis");  // the Linux console's large cursor
            }
            break;
    }
    write_all(out_fd_, sequence);
    cursor_shown_ = kind;
}

std::string CursesScreen::leave_sequence() const {
    std::string bytes = capability("sgr0");
    if (!has_alternate_screen()) bytes += capability("clear");
    bytes += capability("cnorm");
    if (has_cursor_style_) bytes += kPlayersCursorStyle;
    bytes += capability("rmcup");
    return bytes;
}

std::string CursesScreen::enter_sequence() const {
    return capability("smcup");
}

bool CursesScreen::has_alternate_screen() const {
    return !capability("rmcup").empty();
}

}  // namespace oq::console::terminal
