// The presentation helpers and the start-up dialog.
#include "screens/presentation.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/centring.hpp"
#include "console/save_store.hpp"
#include "engine/saving.hpp"
#include "screens/game_words.hpp"
#include "screens/startup_notices.hpp"
#include "screens/volume_title.hpp"

namespace oq::game {
namespace {

struct CursorLines {
    console::CursorShape colour;
    console::CursorShape mono;
};

// Scan lines of the three cursor kinds; start line 32 is the cursor-off bit.
constexpr CursorLines kCursorLines[] = {
    {{7, 7}, {12, 13}},  // 1 normal: a thin underline
    {{0, 8}, {0, 14}},   // 2 block
    {{32, 0}, {32, 0}},  // 3 hidden
};

bool allowed_random_color(int c) {
    return (c >= 1 && c <= 6) || (c >= 9 && c <= 15);
}

// Draws random numbers until a key waits: the time the player takes stirs the sequence.
void stir_until_key(Game& game) {
    while (!game.con.key_pressed()) game.con.random_below(32767);
}

// Moves the cursor back onto the default letter just written.
void cursor_onto_default(Game& game) {
    game.con.goto_xy(game.con.where_x() - 1, game.con.where_y());
}

}  // namespace

void fore(Game& game, int colour, int mono) {
    game.con.set_foreground(game.state.color_mode ? colour : mono);
}

void back(Game& game, int colour, int mono) {
    game.con.set_background(game.state.color_mode ? colour : mono);
}

void border(Game& game, int colour) {
    if (game.state.color_mode) game.con.set_border(colour);
}

void cursor(Game& game, int kind) {
    if (kind < kCursorNormal || kind > kCursorHidden) return;
    const CursorLines& lines = kCursorLines[kind - 1];
    game.con.set_cursor_shape(game.state.color_mode ? lines.colour : lines.mono);
}

void flush_keys(Game& game) {
    while (game.con.key_pressed()) game.state.last_key = game.con.read_key();
}

void click(Game& game) {
    if (!game.state.sound_on) return;
    game.con.tone(350);
    game.con.delay(40);
    game.con.silence();
    game.con.delay(50);
}

std::int16_t random_color(Game& game) {
    auto& history = game.state.color_history;
    int candidate = 0;
    do {
        candidate = game.con.random_below(16);
    } while (!allowed_random_color(candidate) ||
             std::find(history.begin() + 1, history.end(), candidate) != history.end());
    for (int i = 4; i > 1; --i) history[i] = history[i - 1];
    history[1] = static_cast<std::int16_t>(candidate);
    return history[1];
}

namespace {

using console::AskKind;

// A start-up question: its words, the two keys it names with what they stand for, the first
// being the default that the screen shows after the question and every other key counts as.
struct StartupQuestion {
    AskKind kind;
    std::string_view words;
    std::array<std::pair<std::uint8_t, std::string_view>, 2> keys;
};

constexpr StartupQuestion kColorQuestion{
    AskKind::color_or_mono, "Color or Monochrome (C/M)?", {{{'C', "Color"}, {'M', "Monochrome"}}}};
constexpr StartupQuestion kSoundQuestion{
    AskKind::sound, "Do you want sound ON (Y/N)?", {{{'Y', kYesMeaning}, {'N', kNoMeaning}}}};
constexpr StartupQuestion kGoOnQuestion{
    AskKind::go_on, {}, {{{'Y', kYesMeaning}, {'N', kNoMeaning}}}};

// The question as the screen shows it: its words, then its default key.
std::string drawn_question(const StartupQuestion& q, std::string_view words) {
    return std::string(words) + ' ' + static_cast<char>(q.keys[0].first);
}

console::Asked asked_for(const StartupQuestion& q, std::string_view words) {
    std::vector<console::AskedKey> keys;
    for (const auto& [key, meaning] : q.keys) keys.push_back({key, std::string(meaning)});
    return asking(q.kind, words, std::move(keys), console::OtherKeys::as_default, q.keys[0].first);
}

// Waits for the answer to the question `q` just written, its default letter under the cursor,
// and gives the key.
std::uint8_t answer_question(Game& game, const StartupQuestion& q, std::string_view words) {
    cursor_onto_default(game);
    flush_keys(game);
    game.con.ask(asked_for(q, words));
    stir_until_key(game);
    game.state.last_key = game.con.read_key();
    return console::Console::to_upper(game.state.last_key);
}

// The player's choice of sound, which the console's bell keeps too.
void choose_sound(Game& game, bool on) {
    game.state.sound_on = on;
    game.con.set_sound(on);
}

void ask_color_or_mono(Game& game) {
    game.con.goto_xy(26, 10);
    game.con.write_text(drawn_question(kColorQuestion, kColorQuestion.words));
    if (answer_question(game, kColorQuestion, kColorQuestion.words) == 'M') {
        game.state.color_mode = false;
    }
    flush_keys(game);
    game.con.goto_xy(26, 10);
    game.con.write_text(std::string(30, ' '));
}

// The first question when a game was saved; any key but N goes on with it, as the dialog's other
// questions keep their default.
bool ask_go_on(Game& game, int saved_at) {
    const std::string words =
        "Go on with the game left at question " + std::to_string(saved_at) + " (Y/N)?";
    const std::string question = drawn_question(kGoOnQuestion, words);
    const int column = console::centred_column(question);
    game.con.goto_xy(column, 10);
    game.con.write_text(question);
    const bool go_on = answer_question(game, kGoOnQuestion, words) != 'N';
    // No is final: the saved game is gone before the next question, whatever happens next.
    if (!go_on) forget_saved_game(game);
    flush_keys(game);
    game.con.goto_xy(column, 10);
    game.con.write_text(std::string(question.size(), ' '));
    return go_on;
}

// With every question answered before the game, the notices still wait to be read.
void wait_for_notices_read(Game& game) {
    constexpr std::string_view kGoOn = "< Press any key to continue. >";
    game.con.goto_xy(console::centred_column(kGoOn), 10);
    game.con.write_text(kGoOn);
    flush_keys(game);
    ask_any_key(game, kGoOn);
    stir_until_key(game);
    game.state.last_key = game.con.read_key();
    flush_keys(game);
}

void ask_sound(Game& game) {
    game.con.goto_xy(26, 14);
    game.con.write_text(drawn_question(kSoundQuestion, kSoundQuestion.words));
    choose_sound(game, answer_question(game, kSoundQuestion, kSoundQuestion.words) != 'N');
    click(game);  // confirms sound on; silent otherwise
    flush_keys(game);
}

}  // namespace

bool startup_dialog(Game& game, const StartupAnswers& given, int saved_at) {
    auto& con = game.con;
    auto& s = game.state;
    con.seed_from_clock();
    const bool has_notices = game.saves != nullptr && !game.saves->notices().empty();
    if (given.all_given() && saved_at == 0 && !has_notices) {
        // Nothing to ask: the title screen sets up the display itself.
        s.color_mode = *given.color_mode;
        choose_sound(game, *given.sound_on);
        return false;
    }
    s.color_mode = true;  // the dialog itself is drawn in colour on every display
    border(game, 4);
    con.clear_screen();

    fore(game, 15, 15);
    const std::string title = volume_title(game);
    con.goto_xy(console::centred_column(title), 2);
    con.write_text(title);
    back(game, 0, 0);
    fore(game, 9, 9);
    // Set while the dialog is still in colour: the block stays for every question.
    cursor(game, kCursorBlock);
    // Told before the first question, so the player knows what this game keeps before playing it.
    show_startup_notices(game);

    const bool go_on = saved_at != 0 && ask_go_on(game, saved_at);
    // A game that goes on keeps the screen and sound it was saved with.
    if (!go_on) {
        if (saved_at == 0 && given.all_given()) wait_for_notices_read(game);
        if (given.color_mode) {
            s.color_mode = *given.color_mode;
        } else {
            ask_color_or_mono(game);
        }
        if (given.sound_on) {
            choose_sound(game, *given.sound_on);
        } else {
            ask_sound(game);
        }
    }

    con.clear_screen();
    border(game, 0);
    cursor(game, kCursorHidden);
    return go_on;
}

}  // namespace oq::game
