// The screen renderer: glyphs, the border, the notice, the cursor's kind, and one string a frame.
#include "console/ansi/screen_renderer.hpp"

#include "console/ansi/last_screen.hpp"
#include "console/ansi/short_screen.hpp"

namespace oq::console::ansi {
namespace {

// DECSCUSR values: blinking, like the PC's hardware cursor.
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;
// Asks the terminal for the cursor style the player configured.
constexpr const char* kPlayersCursorStyle = "\x1b[0 q";

constexpr TerminalStyle kNoticeStyle{7, 0, false, false, false};

}  // namespace

ScreenRenderer::ScreenRenderer(const TerminalCaps& caps, const GlyphTable& glyphs, int rows,
                               int cols)
    : caps_(caps), glyphs_(glyphs), rows_(rows), cols_(cols), writer_(caps_, rows, cols) {}

void ScreenRenderer::resize(int rows, int cols) {
    if (rows > 0 && cols > 0) {
        rows_ = rows;
        cols_ = cols;
        writer_.resize(rows, cols);
    }
    full_repaint_ = true;
}

std::string ScreenRenderer::render(const Frame& frame) {
    const Placement placement = place_screen(rows_, cols_);
    if (full_repaint_) start_afresh();
    TerminalCursor cursor = TerminalCursor::hidden;
    if (!placement.fits) {
        if (full_repaint_ || shown_ || placement != placement_) {
            placement_ = placement;
            draw_notice();
        }
        shown_.reset();
        left_out_ = {};
    } else {
        // The rows left out are chosen afresh from the previous ones only while the terminal
        // stays short; when they change, the rows between move, so everything is sent again (they
        // change only when text comes into their rows, which a new screen's many changes go with
        // anyway).
        const LeftOutRows left_out =
            placement.rows_left_out > 0
                ? rows_to_leave_out(frame, placement.rows_left_out, left_out_)
                : LeftOutRows{};
        const bool all = full_repaint_ || !shown_ || placement != placement_ ||
                         shown_->mode != frame.mode || left_out != left_out_;
        placement_ = placement;
        left_out_ = left_out;
        if (all || shown_->border != frame.border) paint_border(frame);
        put_cells(frame, all);
        cursor = terminal_cursor(frame.cursor, frame.mode);
        const std::optional<int> cursor_row = left_out_.shown_row(frame.cursor_y);
        if (!cursor_row) cursor = TerminalCursor::hidden;  // its row is left out
        if (cursor != TerminalCursor::hidden) {
            writer_.move(placement.top + *cursor_row, placement.left + frame.cursor_x - 1);
        }
        shown_ = frame;
    }
    placement_ = placement;
    show_terminal_cursor(cursor);
    full_repaint_ = false;
    return writer_.take();
}

// Everything is sent again: our screen (at the first frame), normal attributes, the whole
// terminal as the scroll region, and nothing assumed about the cursor.
void ScreenRenderer::start_afresh() {
    if (!entered_) writer_.raw(enter_sequence());
    entered_ = true;
    writer_.raw(TerminalCaps::fill(caps_.scroll_region, 0, rows_ - 1));
    writer_.forget();
    cursor_shown_.reset();
}

void ScreenRenderer::paint_border(const Frame& frame) {
    const TerminalStyle style = border_style(frame.border, frame.mode, caps_.depth);
    const int right = placement_.left + kScreenWidth;
    const int bottom = placement_.top + kScreenHeight - left_out_.count();
    for (int row = 0; row < rows_; ++row) {
        if (row >= placement_.top && row < bottom) {
            writer_.fill(row, 0, placement_.left, style);
            writer_.fill(row, right, cols_ - right, style);
        } else {
            writer_.fill(row, 0, cols_, style);
        }
    }
}

void ScreenRenderer::put_cells(const Frame& frame, bool all) {
    for (int y = 1; y <= kScreenHeight; ++y) {
        const std::optional<int> row = left_out_.shown_row(y);
        if (!row) continue;
        for (int x = 1; x <= kScreenWidth; ++x) {
            const Cell& cell = frame.at(x, y);
            if (!all && cell == shown_->at(x, y)) continue;
            writer_.put(placement_.top + *row, placement_.left + x - 1, glyphs_[cell.ch],
                        style_for(cell.attr, frame.mode, caps_.depth));
        }
    }
}

void ScreenRenderer::draw_notice() {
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

void ScreenRenderer::show_terminal_cursor(TerminalCursor kind) {
    if (cursor_shown_ == kind) return;
    const bool has_style = !caps_.cursor_style.empty();
    switch (kind) {
        case TerminalCursor::hidden:
            writer_.raw(caps_.hide_cursor);
            break;
        case TerminalCursor::underline:
            writer_.raw(caps_.show_cursor);
            if (has_style) writer_.raw(TerminalCaps::fill(caps_.cursor_style, kBlinkingUnderline));
            break;
        case TerminalCursor::block:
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

std::string ScreenRenderer::leave_sequence() const {
    std::string bytes = caps_.reset_attributes;
    // Our screen is taken away before it is left: where the terminal has no alternate screen, or
    // ignores it (GNU screen's default), the player's screen would keep it, and the last screen
    // printed afterwards would show it twice. A whole-screen clear pushes the screen into the
    // scrollback on some terminals (VTE, GNU screen), and GNU screen takes an erase downwards
    // from the top for one too; so the rows from the second down are erased, then the top row
    // alone, which no terminal copies. A real alternate screen puts the player's cursor back when
    // it is left; an ignored one leaves it at the top, where the last screen is then printed.
    const std::string home = TerminalCaps::fill(caps_.move_to, 0, 0);
    const std::string second_row = TerminalCaps::fill(caps_.move_to, 1, 0);
    if (!home.empty() && !caps_.erase_below.empty() && !caps_.erase_to_end_of_line.empty()) {
        bytes += second_row + caps_.erase_below + home + caps_.erase_to_end_of_line;
    } else if (!home.empty() && !caps_.erase_below.empty()) {
        bytes += home + caps_.erase_below;
    } else {
        bytes += caps_.clear_all;
    }
    bytes += caps_.wrap_on;
    bytes += caps_.show_cursor;
    if (!caps_.cursor_style.empty()) bytes += kPlayersCursorStyle;
    bytes += caps_.leave_screen;
    return bytes;
}

std::string ScreenRenderer::last_screen() const {
    if (!shown_) return {};
    return print_last_screen(*shown_, caps_, glyphs_, left_out_, cols_);
}

std::string ScreenRenderer::enter_sequence() const {
    return caps_.enter_screen + caps_.wrap_off;
}

}  // namespace oq::console::ansi
