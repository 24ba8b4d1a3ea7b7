// The calls between the web device and its page (web/page.js, the global `OQ`): the only file that
// knows the page's side (and web/saved-game.js, OQ_SAVES, for the saved game, and web/volume.js,
// OQ_VOLUME, for the volume played). Every wait here
// suspends the program (Asyncify) and hands the browser back its main thread until the page
// answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace oq::console::web::page {

// The size of the screen's picture in pixels, told before the first frame: the canvas centres it
// in the border band.
void describe_screen(int width, int height);
// Draws the rectangles `rects` (x, y, width, height in pixels, four values each) of the screen's
// pixels on the canvas; `picture` is the whole screen, its pixels as bytes R, G, B, A.
void draw_screen(std::span<const std::uint32_t> picture, std::span<const std::int32_t> rects);
// The screen's text, for screen readers (UTF-8, rows joined by line ends).
void set_screen_text(std::string_view text);
// Words for the polite live region, said once.
void announce(std::string_view text);
// What the game told since the last wait was answered, under the screen (UTF-8, one paragraph a
// line; empty: nothing).
void set_told(std::string_view text);

// What a key typed in the page is.
enum class KeyKind : std::int32_t {
    character = 0,  // a Unicode code point
    scan = 1,       // a PC scan code, for a key without a character
    ctrl_break = 2,
};
struct PageKey {
    KeyKind kind;
    std::int32_t value;
};

// Waits until the player types something or `timeout_ms` passes (negative: no limit).
void wait_for_input(double timeout_ms);
// The keys typed since the last call, at most out.size(); returns how many.
std::size_t take_keys(std::span<PageKey> out);

// Sleeps `ms` milliseconds, the browser running meanwhile.
void sleep_ms(double ms);
// The page's clock (performance.now()), in ms.
double now_ms();

// The speaker: a square wave at `freq_hz` (0: silence) from program time `at_ms`, with the
// speaker's level and filters.
void speaker(double at_ms, int freq_hz);
void describe_speaker(double amplitude, double low_pass_hz, double dc_block_hz);
// A key the page's keydown events name `dom_name` types `value`, a character or a scan code.
void describe_key(std::string_view dom_name, KeyKind kind, int value);
// The player's choice of sound: the page makes its audio ready only when it is on.
void sound_chosen(bool on);

// The colour around the screen, as 0xRRGGBB.
void set_border(int rgb);
// The on-screen keys the screen accepts (characters; a space for "continue"), with what the
// choice keys stand for while a choice is asked (TouchKeys::choices; empty otherwise).
void set_touch_keys(std::string_view keys, std::string_view choices);

// The game has ended with `exit_code`: the page offers a new game; returns when it is asked for.
void wait_for_new_game(int exit_code);

// The saved game in the page's storage (web/saved-game.js). Each call that fails says why in a
// line under the screen itself.
// Whether this tab keeps the game: false when another tab does or the page cannot store.
bool claim_saved_game();
// Whether the storage holds a saved game, asked quietly (the claim says why storage fails).
bool has_saved_game();
// The saved text, or nothing when there is none or it cannot be read.
std::optional<std::string> load_saved_game();
// Whether `text` was kept.
bool store_saved_game(std::string_view text);
void remove_saved_game();
// Moves the saved game aside, saying `problem`; false when it stays where it is.
bool set_saved_game_aside(std::string_view problem);

// The volume the page chose to play (a file opened or dropped there, or one published beside it),
// waited for while the page fetches it: its file name and its text. Nothing: ours.
struct PageVolume {
    std::string name;
    std::string text;
};
std::optional<PageVolume> chosen_volume();
// The chosen volume is played: its saved game is kept under `save_id`, apart from ours, the page's
// title names it `name` (UTF-8, "Volume III"), and its guide (a link or a file name beside the
// page; empty: none) is offered where ours is.
void volume_played(std::string_view save_id, std::string_view name, std::string_view guide);
// The chosen volume cannot be played: `errors` (one a line) are said under the screen, and the
// page forgets it.
void volume_refused(std::string_view errors);

}  // namespace oq::console::web::page
