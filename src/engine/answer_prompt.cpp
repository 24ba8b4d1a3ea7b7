// The answer prompt: waits behind an animated glyph, then sorts the key into an answer, a quit
// request or a rejection.
#include "engine/answer_prompt.hpp"

#include <string>
#include <string_view>

#include "engine/saving.hpp"
#include "engine/tone_figures.hpp"
#include "screens/end_screens.hpp"
#include "screens/game_words.hpp"
#include "screens/presentation.hpp"
#include "screens/question_layout.hpp"

namespace oq::game {
namespace {

using console::Console;

constexpr int kGlyphPauseMs = 15;
constexpr std::uint8_t kFirstHalfBlock = 220;  // ▄, then ▌ ▐ ▀
constexpr std::uint8_t kQuitKey = 'Q';

constexpr std::string_view kQuitQuestion = "Are you sure you want to quit (Y/N)? ";

bool is_accepted(std::uint8_t upper) {
    return (upper >= '1' && upper <= '4') || upper == kQuitKey || upper == console::keys::kEsc ||
           upper == kAutoAnswerKey;
}

// Shows a half-block glyph of a random shape and colour at the prompt every 15 ms until a key
// waits, then reads it and throws away anything typed after it (an arrow key's second half too).
std::uint8_t read_key_behind_glyph(Game& game) {
    auto& con = game.con;
    back(game, 0, 0);
    flush_keys(game);
    con.ask(game.answer_asked);
    do {
        // The colour is drawn in monochrome too, where it resolves to white.
        fore(game, con.random_below(16), 15);
        con.goto_xy(kPromptGlyphColumn, kPromptGlyphRow);
        con.delay(kGlyphPauseMs);
        con.write_char(static_cast<std::uint8_t>(kFirstHalfBlock + con.random_below(4)));
    } while (!con.key_pressed());
    const std::uint8_t key = con.read_key();
    game.state.last_key = key;
    flush_keys(game);
    return key;
}

// Asks whether the player really wants to quit: Y or y ends the game, any other key erases the
// question again.
void confirm_quit(Game& game) {
    auto& con = game.con;
    con.goto_xy(kQuitQuestionColumn, kQuitQuestionRow);
    fore(game, 15, 15);
    con.write_text(kQuitQuestion);
    con.ask(asking(console::AskKind::quit_confirmation, kQuitQuestion,
                   {{'Y', std::string(kYesMeaning)}, {'N', std::string(kNoMeaning)}},
                   console::OtherKeys::as_default, 'N'));
    game.state.last_key = con.read_key();
    click(game);
    if (Console::to_upper(game.state.last_key) == 'Y') end_game(game, false);
    // The player means to go on: the game is saved with this question waiting, which keeps even a
    // game still at its first question.
    save_awaiting_answer(game);
    // The question's last character is a space already.
    con.goto_xy(kQuitQuestionColumn, kQuitQuestionRow);
    con.write_text(std::string(kQuitQuestion.size() - 1, ' '));
}

}  // namespace

std::uint8_t prompt_for_answer(Game& game) {
    auto& con = game.con;
    for (;;) {
        std::uint8_t key = read_key_behind_glyph(game);
        if (!is_accepted(Console::to_upper(key))) {
            play_figure(game, rejection_sweep());
            continue;
        }
        fore(game, 15, 15);
        con.goto_xy(kPromptGlyphColumn, kPromptGlyphRow);
        if (key == console::keys::kEsc) {
            key = kQuitKey;
            game.state.last_key = key;
        }
        const std::uint8_t upper = Console::to_upper(key);
        con.write_char(upper);
        click(game);
        if (upper != kQuitKey) return upper;
        confirm_quit(game);
    }
}

}  // namespace oq::game
