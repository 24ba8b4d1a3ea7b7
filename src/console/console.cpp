// The console model: the semantics of the PC text console that the game relies on.
#include "console/console.hpp"

#include <algorithm>
#include <string>

namespace oq::console {
namespace {

// A frame is presented at most this often while the program polls for keys in a loop.
constexpr Millis kFrameInterval = 16;
// A frame due this soon is presented at once: waiting for it would cost a wake-up for nothing.
constexpr Millis kFrameSlack = 1;
// As the program sees it, a key test that finds nothing waits on the keyboard for 1, 2, 4, 8 ms
// and then this long every time, so the number of empty tests grows with the time waited.
constexpr Millis kMaxIdleWait = 16;
// Once the tests reach that pace, the keyboard is waited on for this many of them at once, and
// the empty tests are then handed out without waiting: one wake-up a second instead of sixty.
constexpr Millis kIdleTestsPerLongWait = 64;

constexpr std::uint8_t kBell = 7;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kCarriageReturn = 13;

constexpr int kBellHz = 800;
constexpr Millis kBellMs = 100;

Attribute startup_attribute(TextMode mode) {
    return mode == TextMode::color_80 ? 14 : 15;
}

}  // namespace

Console::Console(Device& device, TextMode start_mode)
    : device_(device), startup_attr_(startup_attribute(start_mode)), attr_(startup_attr_) {
    frame_.mode = start_mode;
    frame_.cells.fill(Cell{' ', 0x07});
    random_.seed(0);
}

int Console::run(const std::function<void()>& program) {
    try {
        program();
        present_if_dirty();
        return 0;
    } catch (const ProgramEnd& end) {
        return end.code;
    } catch (const DeviceClosed& closed) {
        return closed.exit_code;
    }
}

// ---- screen and window ----

void Console::set_text_mode(TextMode mode) {
    // Setting a video mode clears the screen; the window and attribute start afresh.
    frame_.mode = mode;
    attr_ = startup_attr_ & 0x7F;
    win_x1_ = 1, win_y1_ = 1, win_x2_ = kScreenWidth, win_y2_ = kScreenHeight;
    frame_.cells.fill(Cell{' ', 0x07});
    cursor_x_ = 1, cursor_y_ = 1;
    touch();
}

void Console::set_window(int x1, int y1, int x2, int y2) {
    if (x1 < 1 || x1 > x2 || x2 > kScreenWidth || y1 < 1 || y1 > y2 || y2 > kScreenHeight) return;
    win_x1_ = x1, win_y1_ = y1, win_x2_ = x2, win_y2_ = y2;
    cursor_x_ = x1, cursor_y_ = y1;
}

void Console::goto_xy(int x, int y) {
    const int sx = win_x1_ + x - 1;
    const int sy = win_y1_ + y - 1;
    if (x < 1 || y < 1 || sx > win_x2_ || sy > win_y2_) return;
    cursor_x_ = sx, cursor_y_ = sy;
}

// ---- colours ----

void Console::set_foreground(int colour) {
    const int blink = (colour & 0x10) != 0 ? 0x80 : 0;
    attr_ = static_cast<Attribute>((attr_ & 0x70) | (colour & 0x0F) | blink);
}

void Console::set_background(int colour) {
    attr_ = static_cast<Attribute>((attr_ & 0x8F) | ((colour & 0x07) << 4));
}

// ---- text output ----

void Console::write_text(std::string_view text) {
    check_break();
    for (char c : text) put_glyph(static_cast<std::uint8_t>(c));
}

void Console::write_char(std::uint8_t c) {
    check_break();
    put_glyph(c);
}

void Console::write_int(int n, int width) {
    std::string digits = std::to_string(n);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), ' ');
    write_text(digits);
}

void Console::write_line() {
    check_break();
    put_glyph(kCarriageReturn);
    put_glyph(kLineFeed);
}

void Console::put_glyph(std::uint8_t c) {
    switch (c) {
        case kBell:
            device_.speaker(kBellHz);
            device_.sleep(kBellMs);
            device_.speaker(0);
            return;
        case kBackspace:
            if (cursor_x_ > win_x1_) --cursor_x_;
            return;
        case kLineFeed:
            line_feed();
            return;
        case kCarriageReturn:
            cursor_x_ = win_x1_;
            return;
        default:
            break;
    }
    frame_.at(cursor_x_, cursor_y_) = Cell{c, attr_};
    touch();
    if (++cursor_x_ > win_x2_) {
        // Past the last column the cursor wraps, and past the bottom row the window scrolls:
        // so writing the window's bottom-right cell scrolls it.
        cursor_x_ = win_x1_;
        line_feed();
    }
}

void Console::line_feed() {
    if (cursor_y_ < win_y2_) {
        ++cursor_y_;
    } else {
        scroll_window_up();
    }
}

void Console::scroll_window_up() {
    for (int y = win_y1_; y < win_y2_; ++y) {
        for (int x = win_x1_; x <= win_x2_; ++x) frame_.at(x, y) = frame_.at(x, y + 1);
    }
    blank_row(win_y2_);
}

void Console::blank_row(int y) {
    for (int x = win_x1_; x <= win_x2_; ++x) frame_.at(x, y) = Cell{' ', attr_};
    touch();
}

void Console::clear_screen() {
    for (int y = win_y1_; y <= win_y2_; ++y) blank_row(y);
    cursor_x_ = win_x1_, cursor_y_ = win_y1_;
}

void Console::clear_to_eol() {
    for (int x = cursor_x_; x <= win_x2_; ++x) frame_.at(x, cursor_y_) = Cell{' ', attr_};
    touch();
}

void Console::insert_line() {
    for (int y = win_y2_; y > cursor_y_; --y) {
        for (int x = win_x1_; x <= win_x2_; ++x) frame_.at(x, y) = frame_.at(x, y - 1);
    }
    blank_row(cursor_y_);
}

void Console::put_cell(int x, int y, Cell c) {
    if (x < 1 || x > kScreenWidth || y < 1 || y > kScreenHeight) return;
    frame_.at(x, y) = c;
    touch();
}

void Console::place_cursor(int x, int y) {
    cursor_x_ = std::clamp(x, 1, kScreenWidth);
    cursor_y_ = std::clamp(y, 1, kScreenHeight);
}

// ---- keyboard ----

std::uint8_t Console::read_key() {
    check_break();
    idle_wait_ = 0;
    owed_empty_tests_ = 0;
    empty_key_tests_ = 0;
    if (pending_scan_) {
        const std::uint8_t scan = *pending_scan_;
        pending_scan_.reset();
        return scan;
    }
    if (peeked_) {
        const Key key = *peeked_;
        peeked_.reset();
        return deliver(key);
    }
    present_if_dirty();
    for (;;) {
        if (auto key = device_.poll_key(kWaitForever)) return deliver(*key);
        check_break();
    }
}

std::uint8_t Console::deliver(Key key) {
    if (!key.extended) return key.code;
    pending_scan_ = key.code;
    return keys::kEsc;
}

bool Console::key_pressed() {
    check_break();
    if (owed_empty_tests_ > 0) {
        // Time already waited on the keyboard, before any key that has arrived since.
        --owed_empty_tests_;
        return false;
    }
    if (pending_scan_ || peeked_) {
        empty_key_tests_ = 0;
        return true;
    }
    // A busy-wait loop calls this over and over. Rather than spin, wait on the keyboard: until the
    // next frame is due when something was drawn, or for a growing while when nothing changes.
    if (dirty_) return paced_key_test();
    if (idle_wait_ == kMaxIdleWait) return long_idle_key_test();
    const Millis wait = idle_wait_;
    idle_wait_ = std::min(std::max<Millis>(idle_wait_ * 2, 1), kMaxIdleWait);
    peeked_ = device_.poll_key(wait);
    if (peeked_) return key_found();
    return key_test_empty();
}

bool Console::paced_key_test() {
    // The first key test after a key (or at the start) is a flush of typed-ahead keys or the first
    // test of a loop: what it shows answers the player, so it goes out at once and the test only
    // looks. From the second empty test in a row on, the loop is paced to the frame interval; a
    // frame due within kFrameSlack goes out now rather than after a wait that costs a wake-up.
    const Millis wait = std::max<Millis>(0, last_present_ + kFrameInterval - device_.now());
    const bool at_once = empty_key_tests_ == 0 || wait <= kFrameSlack;
    if (at_once) present_now();
    peeked_ = device_.poll_key(at_once ? 0 : wait);
    if (peeked_) return key_found();
    if (dirty_) present_now();
    return key_test_empty();
}

bool Console::long_idle_key_test() {
    const Millis start = device_.now();
    peeked_ = device_.poll_key(kMaxIdleWait * kIdleTestsPerLongWait);
    const Millis waited = device_.now() - start;
    // The tests that waiting kMaxIdleWait at a time would have found empty: every one that ended
    // before the key arrived, or all of them.
    const Millis empty_tests = peeked_ ? (waited + kMaxIdleWait - 1) / kMaxIdleWait - 1
                                       : std::max<Millis>(1, waited / kMaxIdleWait);
    if (empty_tests <= 0) return key_found();
    owed_empty_tests_ = empty_tests - 1;
    return key_test_empty();
}

bool Console::key_found() {
    // The answer to a key never waits for the next frame tick.
    idle_wait_ = 0;
    empty_key_tests_ = 0;
    present_if_dirty();
    return true;
}

bool Console::key_test_empty() {
    if (empty_key_tests_ < 2) ++empty_key_tests_;
    return false;
}

// ---- speaker, time, random numbers ----

void Console::tone(int freq_hz) {
    if (freq_hz <= 18) return;
    device_.speaker(freq_hz);
}

void Console::silence() {
    device_.speaker(0);
}

void Console::delay(int ms) {
    idle_wait_ = 0;
    owed_empty_tests_ = 0;
    present_if_dirty();
    if (ms <= 0) return;
    // One empty key test is a flush of typed-ahead keys; two in a row mean a polling loop.
    if (empty_key_tests_ < 2) {
        device_.sleep(ms);
        return;
    }
    // A pause between the key tests of a polling loop only paces an animation: when a key
    // arrives it ends at once, so the loop's next key test answers the player without waiting
    // out the rest of the pause.
    const Millis deadline = device_.now() + ms;
    for (Millis left = ms; left > 0 && !peeked_; left = deadline - device_.now()) {
        peeked_ = device_.poll_key(left);
        if (!peeked_ && device_.take_break()) {
            break_seen_ = true;
            return;
        }
    }
}

void Console::seed_from_clock() {
    random_.seed(device_.time_of_day_seed());
}

void Console::end_program(int code) {
    present_if_dirty();
    throw ProgramEnd{code};
}

// ---- video firmware services ----

void Console::set_border(int colour) {
    frame_.border = colour & 0x0F;
    touch();
}

void Console::set_cursor_shape(CursorShape shape) {
    frame_.cursor = shape;
    touch();
}

// ---- internals ----

void Console::check_break() {
    if (!break_seen_ && !device_.take_break()) return;
    break_seen_ = false;
    // Ctrl-Break: show "^C" and a line end where the cursor is, then end with 255.
    for (char c : std::string_view{"^C\r\n"}) put_glyph(static_cast<std::uint8_t>(c));
    end_program(255);
}

void Console::touch() {
    dirty_ = true;
    idle_wait_ = 0;
    // A loop that draws again is no longer only waiting: the waiting it still owed is forgotten.
    owed_empty_tests_ = 0;
}

void Console::present_if_dirty() {
    const bool cursor_moved = cursor_x_ != frame_.cursor_x || cursor_y_ != frame_.cursor_y;
    if (dirty_ || (cursor_moved && !frame_.cursor.hidden())) present_now();
}

void Console::present_now() {
    frame_.cursor_x = cursor_x_;
    frame_.cursor_y = cursor_y_;
    device_.present(frame_);
    dirty_ = false;
    last_present_ = device_.now();
}

}  // namespace oq::console
