// The 80x25 text console in memory: cells, text window, cursor, colours, keys, speaker, time,
// random numbers and the end of the program. Deterministic; the outside world is a Device.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "console/device.hpp"
#include "console/game_words.hpp"
#include "console/pacing.hpp"
#include "console/random_source.hpp"
#include "console/screen_types.hpp"

namespace oq::console {

class Console {
  public:
    explicit Console(Device& device, TextMode start_mode = TextMode::color_80);

    // Runs the program until it returns or calls end_program, and gives its exit code (0 when it
    // simply returns). The last picture is presented before it returns.
    int run(const std::function<void()>& program);

    // ---- screen and window ----
    void set_text_mode(TextMode mode);
    TextMode text_mode() const { return frame_.mode; }
    void set_window(int x1, int y1, int x2, int y2);
    void goto_xy(int x, int y);
    int where_x() const { return cursor_x_ - win_x1_ + 1; }
    int where_y() const { return cursor_y_ - win_y1_ + 1; }

    // ---- colours ----
    void set_foreground(int colour);
    void set_background(int colour);
    Attribute attribute() const { return attr_; }

    // ---- text output (code page 437 bytes) ----
    void write_text(std::string_view text);
    void write_char(std::uint8_t c);
    void write_int(int n, int width);
    void write_line();
    void clear_screen();
    void clear_to_eol();
    void insert_line();

    // ---- keyboard ----
    std::uint8_t read_key();
    bool key_pressed();
    static std::uint8_t to_upper(std::uint8_t c) {
        return (c >= 'a' && c <= 'z') ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
    }

    // ---- the game's words, for the devices that offer them (game_words.hpp) ----
    // What the coming wait asks; it holds until the wait takes its key.
    void ask(Asked asked);
    const Asked& asked() const { return asked_; }
    void tell(const Told& told) { device_.told(told); }

    // ---- speaker, time, random numbers ----
    // The player's choice of sound: with sound off the speaker never sounds, the bell included.
    void set_sound(bool on) {
        sound_on_ = on;
        device_.sound_chosen(on);
    }
    void tone(int freq_hz);
    void silence();
    // Waits ms milliseconds, counted from the end of the previous delay while only the speaker
    // changed since (see Pacing). In a polling loop (the last two key tests found nothing), a
    // key that arrives ends the wait early.
    void delay(int ms);
    void seed_from_clock();
    void seed(std::uint64_t value) { random_.seed(value); }
    int random_below(int n) { return random_.below(n); }
    std::uint64_t random_state() const { return random_.state(); }
    void restore_random_state(std::uint64_t state) { random_.restore_state(state); }

    // Never returns: unwinds to run(), which returns `code`.
    [[noreturn]] void end_program(int code);

    // ---- video firmware services ----
    void set_border(int colour);
    void set_cursor_shape(CursorShape shape);
    CursorShape cursor_shape() const { return frame_.cursor; }

    // ---- direct screen access for the window kit (absolute coordinates, no scrolling) ----
    const Frame& frame() const { return frame_; }
    const Cell& cell(int x, int y) const { return frame_.at(x, y); }
    void put_cell(int x, int y, Cell c);
    // Puts the cursor at an absolute screen position, whatever the text window.
    void place_cursor(int x, int y);
    int cursor_screen_x() const { return cursor_x_; }
    int cursor_screen_y() const { return cursor_y_; }

  private:
    struct ProgramEnd {
        int code;
    };

    void check_break();
    void put_glyph(std::uint8_t c);
    void line_feed();
    void scroll_window_up();
    void blank_row(int y);
    void touch();
    bool screen_changed() const;
    // Shows the screen. `blinking`: in the half of the blink due now; else with blinking glyphs
    // and the cursor shown and the blink stopped, as the program's last picture stays.
    void present_now(bool blinking = true);
    void present_last();
    void show_frame_if_due();
    // Looks at the keyboard at least once and waits for a key until `until` (kForever: no
    // limit), showing a held frame when it comes due. Nothing when the time is up or on a break.
    std::optional<Key> wait_for_key(Micros until);
    // Sleeps until `until`, showing a held frame when it comes due; a break ends it early.
    void sleep_until(Micros until);
    std::uint8_t deliver(Key key);
    // The wait asked for has its key: nothing is asked until the next ask.
    void wait_answered();
    // The program's time: the clock's, or later while a pause that ran on is not yet waited for.
    Micros program_now();
    // Waits out a pause that ran on, before the speaker changes at the program's time.
    void catch_up();

    Device& device_;
    Frame frame_;
    RandomSource random_;
    Attribute startup_attr_;
    Attribute attr_;
    int win_x1_ = 1, win_y1_ = 1, win_x2_ = kScreenWidth, win_y2_ = kScreenHeight;
    int cursor_x_ = 1, cursor_y_ = 1;

    std::optional<Key> peeked_;                 // a key seen by key_pressed, not yet read
    std::optional<std::uint8_t> pending_scan_;  // second half of a key without a character
    bool dirty_ = true;
    Asked asked_;
    Pacing pacing_;
    bool sound_on_ = true;
    bool break_seen_ = false;  // a break that arrived during a wait, not yet acted on
    // The deadline of a pause that ran on (see Pacing), while the clock has not reached it.
    std::optional<Micros> ahead_until_;
};

}  // namespace oq::console
