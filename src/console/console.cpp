// The console model: the semantics of the PC text console that the game relies on.
#include "console/console.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "console/vga_palette.hpp"

namespace oq::console {
namespace {

constexpr std::uint8_t kBell = 7;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kCarriageReturn = 13;

constexpr int kBellHz = 800;
constexpr int kBellMs = 100;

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
        present_last();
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
            // A tone and a pause like any other: the screen goes out before the sound, and a
            // frame held back meanwhile is shown when it comes due.
            if (!sound_on_) return;
            tone(kBellHz);
            delay(kBellMs);
            silence();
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
    pacing_.key_read_starts();
    ahead_until_.reset();  // the program meets the key on the clock's time
    if (pending_scan_) {
        const std::uint8_t scan = *pending_scan_;
        pending_scan_.reset();
        return scan;
    }
    if (peeked_) {
        const Key key = *peeked_;
        peeked_.reset();
        pacing_.key_found();
        return deliver(key);
    }
    for (;;) {
        if (auto key = wait_for_key(kForever)) {
            pacing_.key_found();
            return deliver(*key);
        }
        check_break();
    }
}

std::uint8_t Console::deliver(Key key) {
    wait_answered();
    if (!key.extended) return key.code;
    pending_scan_ = key.code;
    return keys::kEsc;
}

void Console::ask(Asked asked) {
    asked_ = std::move(asked);
    device_.asked(asked_);
}

void Console::wait_answered() {
    if (asked_.kind == AskKind::nothing) return;
    asked_ = {};
    device_.asked(asked_);
}

bool Console::key_pressed() {
    check_break();
    // Time already waited on the keyboard, before any key that has arrived since.
    if (pacing_.take_owed_empty_test()) return false;
    if (pending_scan_ || peeked_) {
        pacing_.key_found();
        ahead_until_.reset();
        return true;
    }
    // A busy-wait loop calls this over and over. Rather than spin, it waits on the keyboard as
    // the pacing rules say for a loop like this one.
    const Micros start = program_now();
    const Pacing::KeyTestPlan plan = pacing_.key_test(screen_changed(), start);
    const bool looks_only = plan.until <= start;
    // A test that waits runs past the time the program is ahead to.
    if (!looks_only) ahead_until_.reset();
    peeked_ = wait_for_key(looks_only ? device_.now_us() : plan.until);
    const bool found = pacing_.key_test_done(plan, peeked_.has_value(), start, device_.now_us());
    // The program meets the key, and what it plays in answer, on the clock's time.
    if (found) ahead_until_.reset();
    return found;
}

std::optional<Key> Console::wait_for_key(Micros until) {
    show_frame_if_due();
    if (until == kForever || until > device_.now_us()) pacing_.wait_starts();
    for (;;) {
        show_frame_if_due();
        const Micros t = device_.now_us();
        const Micros wake = pacing_.wake_at(screen_changed(), until);
        const Micros wait = wake == kForever ? kWaitForever : std::max<Micros>(0, wake - t);
        if (auto key = device_.poll_key_us(wait)) return key;
        if (device_.take_break()) {
            break_seen_ = true;
            return std::nullopt;
        }
        if (until != kForever && device_.now_us() >= until) {
            show_frame_if_due();
            return std::nullopt;
        }
    }
}

void Console::sleep_until(Micros until) {
    show_frame_if_due();
    pacing_.wait_starts();
    for (;;) {
        show_frame_if_due();
        const Micros t = device_.now_us();
        if (t >= until) return;
        const Micros wake = pacing_.wake_at(screen_changed(), until);
        device_.sleep_us(wake - t);
        if (device_.take_break()) {
            // The game's next write or key read ends the program.
            break_seen_ = true;
            return;
        }
    }
}

// ---- speaker, time, random numbers ----

void Console::tone(int freq_hz) {
    if (freq_hz <= 18 || !sound_on_) return;
    catch_up();
    // The answer to a key reaches the screen before the click or tone that goes with it.
    if (pacing_.answer_owed() && screen_changed()) present_now();
    device_.speaker_at(freq_hz, pacing_.speaker_moment(device_.now_us()));
}

void Console::silence() {
    catch_up();
    device_.speaker_at(0, pacing_.speaker_moment(device_.now_us()));
}

void Console::delay(int ms) {
    const Micros start = program_now();
    const Pacing::DelayPlan plan = pacing_.delay(ms, start);
    if (plan.until <= start) {
        show_frame_if_due();  // no time to wait: not a pause that paces a loop either
        return;
    }
    // A key already waiting ends the pause as it starts, as below.
    if (plan.runs_on && !peeked_) {
        ahead_until_ = plan.until;
        pacing_.delay_done(plan.until, false);
        return;
    }
    ahead_until_.reset();  // this wait runs past it
    bool cut_short = false;
    if (plan.key_ends_it) {
        if (!peeked_) peeked_ = wait_for_key(plan.until);
        cut_short = peeked_.has_value();
    } else {
        sleep_until(plan.until);
    }
    pacing_.delay_done(device_.now_us(), cut_short);
    // A break during a pause ends the program at once, on the screen the player is looking at:
    // what the program changes next without a wait (a window closed, a page cleared) was never
    // shown, and the "^C" would stand on a screen the player never saw.
    if (break_seen_) check_break();
}

void Console::seed_from_clock() {
    random_.seed(device_.time_of_day_seed());
}

void Console::end_program(int code) {
    present_last();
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

Micros Console::program_now() {
    const Micros now = device_.now_us();
    return ahead_until_ ? std::max(now, *ahead_until_) : now;
}

void Console::catch_up() {
    if (!ahead_until_) return;
    const Micros until = *ahead_until_;
    ahead_until_.reset();
    sleep_until(until);
}

void Console::check_break() {
    if (!break_seen_ && !device_.take_break()) return;
    break_seen_ = false;
    // Ctrl-Break: show "^C" and a line end where the cursor is, then end with 255.
    for (char c : std::string_view{"^C\r\n"}) put_glyph(static_cast<std::uint8_t>(c));
    end_program(255);
}

void Console::touch() {
    dirty_ = true;
    pacing_.screen_changed();
}

bool Console::screen_changed() const {
    const bool cursor_moved = cursor_x_ != frame_.cursor_x || cursor_y_ != frame_.cursor_y;
    return dirty_ || (cursor_moved && !frame_.cursor.hidden());
}

void Console::show_frame_if_due() {
    const Micros now = device_.now_us();
    if ((screen_changed() && pacing_.frame_due(now)) || pacing_.blink_turned(now)) present_now();
}

// Once the program has ended nothing turns the blink: its last picture keeps what it wrote.
void Console::present_last() {
    if (screen_changed() || !frame_.blink_shown || !frame_.cursor_shown) present_now(false);
}

void Console::present_now(bool blinking) {
    const Micros now = device_.now_us();
    frame_.cursor_x = cursor_x_;
    frame_.cursor_y = cursor_y_;
    const Device::BlinkDrawn drawn = device_.blink_drawn();
    const bool glyphs_blink =
        blinking && drawn.glyphs &&
        std::any_of(frame_.cells.begin(), frame_.cells.end(),
                    [this](const Cell& c) { return blink_visible(c, frame_.mode); });
    const bool cursor_blinks = blinking && drawn.cursor && !frame_.cursor.hidden();
    const Pacing::BlinkPhase phase = pacing_.blink_for_frame(glyphs_blink, cursor_blinks, now);
    frame_.blink_shown = phase.glyphs_shown;
    frame_.cursor_shown = phase.cursor_shown;
    device_.present(frame_);
    dirty_ = false;
    pacing_.presented(now);
}

}  // namespace oq::console
