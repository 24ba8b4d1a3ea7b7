// The terminal screen: glyphs, the border, the notice, the cursor's kind, and one write a frame.
#include "console/terminal/terminal_screen.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cwchar>
#include <stdexcept>

#include "console/cp437.hpp"

namespace oq::console::terminal {
namespace {

// DECSCUSR values: blinking, like the PC's hardware cursor.
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;
// Asks the terminal for the cursor style the player configured.
constexpr const char* kPlayersCursorStyle = "\x1b[0 q";
// The size assumed when neither the terminal nor terminfo tells it.
constexpr int kDefaultRows = 24, kDefaultCols = 80;

constexpr TerminalStyle kNoticeStyle{7, 0, false, false, false, false};

void write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return;  // signals are held back here; a failed write means the terminal is gone
        done += static_cast<std::size_t>(n);
    }
}

TerminalCaps caps_of(int fd) {
    TerminalCaps caps;
    if (!read_terminal_caps(nullptr, fd, caps))
        throw std::runtime_error("terminfo cannot drive this terminal");
    return caps;
}

std::string utf8_of(char32_t u) {
    std::string out;
    append_utf8(out, u);
    return out;
}

}  // namespace

TerminalScreen::TerminalScreen(int out_fd, bool utf8)
    : out_fd_(out_fd), caps_(caps_of(out_fd)), writer_(caps_, kDefaultRows, kDefaultCols) {
    winsize size{};
    const bool known =
        ::ioctl(out_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0;
    rows_ = known ? size.ws_row : caps_.size_rows > 0 ? caps_.size_rows : kDefaultRows;
    cols_ = known ? size.ws_col : caps_.size_cols > 0 ? caps_.size_cols : kDefaultCols;
    writer_.resize(rows_, cols_);
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<std::uint8_t>(c);
        const char32_t unicode = cp437_to_unicode(byte);
        // A glyph the locale would draw wider than one cell would shift the row: use the stand-in.
        const bool drawable = utf8 && ::wcwidth(static_cast<wchar_t>(unicode)) == 1;
        glyphs_[c] =
            drawable ? utf8_of(unicode) : std::string(1, static_cast<char>(cp437_to_ascii(byte)));
    }
}

void TerminalScreen::resize(int rows, int cols) {
    if (rows > 0 && cols > 0) {
        rows_ = rows;
        cols_ = cols;
        writer_.resize(rows, cols);
    }
    full_repaint_ = true;
}

void TerminalScreen::draw(const Frame& frame) {
    const Placement placement = place_screen(rows_, cols_);
    if (full_repaint_) start_afresh();
    CursorKind cursor = CursorKind::hidden;
    if (!placement.fits) {
        if (full_repaint_ || shown_ || placement != placement_) {
            placement_ = placement;
            draw_notice();
        }
        shown_.reset();
    } else {
        const bool all =
            full_repaint_ || !shown_ || placement != placement_ || shown_->mode != frame.mode;
        placement_ = placement;
        if (all || shown_->border != frame.border) paint_border(frame);
        put_cells(frame, all);
        cursor = cursor_kind(frame.cursor, frame.mode);
        if (cursor != CursorKind::hidden) {
            writer_.move(placement.top + frame.cursor_y - 1, placement.left + frame.cursor_x - 1);
        }
        shown_ = frame;
    }
    placement_ = placement;
    show_cursor_kind(cursor);
    full_repaint_ = false;
    write_all(out_fd_, writer_.take());
}

// Everything is sent again: our screen (at the first frame), normal attributes, the whole
// terminal as the scroll region, and nothing assumed about the cursor.
void TerminalScreen::start_afresh() {
    if (!entered_) writer_.raw(enter_sequence());
    entered_ = true;
    writer_.raw(TerminalCaps::fill(caps_.scroll_region, 0, rows_ - 1));
    writer_.forget();
    cursor_shown_.reset();
}

void TerminalScreen::paint_border(const Frame& frame) {
    const TerminalStyle style = border_style(frame.border, frame.mode, caps_.depth);
    const int right = placement_.left + kScreenWidth;
    const int bottom = placement_.top + kScreenHeight;
    for (int row = 0; row < rows_; ++row) {
        if (row >= placement_.top && row < bottom) {
            writer_.fill(row, 0, placement_.left, style);
            writer_.fill(row, right, cols_ - right, style);
        } else {
            writer_.fill(row, 0, cols_, style);
        }
    }
}

void TerminalScreen::put_cells(const Frame& frame, bool all) {
    for (int y = 1; y <= kScreenHeight; ++y) {
        for (int x = 1; x <= kScreenWidth; ++x) {
            const Cell& cell = frame.at(x, y);
            if (!all && cell == shown_->at(x, y)) continue;
            writer_.put(placement_.top + y - 1, placement_.left + x - 1, glyphs_[cell.ch],
                        style_for(cell.attr, frame.mode, caps_.depth));
        }
    }
}

void TerminalScreen::draw_notice() {
    const auto notice = small_terminal_notice(rows_, cols_);
    const int top = (rows_ - static_cast<int>(notice.size())) / 2;
    for (int row = 0; row < rows_; ++row) {
        const int line = row - top;
        if (line < 0 || line >= static_cast<int>(notice.size())) {
            writer_.fill(row, 0, cols_, kNoticeStyle);
            continue;
        }
        const std::string& text = notice[line];
        const int left = (cols_ - static_cast<int>(text.size())) / 2;
        writer_.fill(row, 0, left, kNoticeStyle);
        for (std::size_t j = 0; j < text.size(); ++j) {
            writer_.put(row, left + static_cast<int>(j), std::string_view(&text[j], 1),
                        kNoticeStyle);
        }
        const int right = left + static_cast<int>(text.size());
        writer_.fill(row, right, cols_ - right, kNoticeStyle);
    }
}

void TerminalScreen::show_cursor_kind(CursorKind kind) {
    if (cursor_shown_ == kind) return;
    const bool has_style = !caps_.cursor_style.empty();
    switch (kind) {
        case CursorKind::hidden:
            writer_.raw(caps_.hide_cursor);
            break;
        case CursorKind::underline:
            writer_.raw(caps_.show_cursor);
            if (has_style) writer_.raw(TerminalCaps::fill(caps_.cursor_style, kBlinkingUnderline));
            break;
        case CursorKind::block:
            writer_.raw(caps_.show_cursor);
            if (has_style) {
                writer_.raw(TerminalCaps::fill(caps_.cursor_style, kBlinkingBlock));
            } else {
                writer_.raw(caps_.large_cursor);  // the Linux console's large cursor
            }
            break;
    }
    cursor_shown_ = kind;
}

std::string TerminalScreen::leave_sequence() const {
    std::string bytes = caps_.reset_attributes;
    if (!has_alternate_screen()) bytes += caps_.clear_all;
    bytes += caps_.wrap_on;
    bytes += caps_.show_cursor;
    if (!caps_.cursor_style.empty()) bytes += kPlayersCursorStyle;
    bytes += caps_.leave_screen;
    return bytes;
}

std::string TerminalScreen::enter_sequence() const {
    return caps_.enter_screen + caps_.wrap_off;
}

}  // namespace oq::console::terminal
