// The second half of a turn: the judged answer shown with its bonus fact or the reveal window,
// the verdict, the tone figure and the continue prompt.
#include <string>
#include <string_view>

#include "console/centring.hpp"
#include "engine/answer_prompt.hpp"
#include "engine/judging.hpp"
#include "engine/saving.hpp"
#include "engine/tone_figures.hpp"
#include "engine/turn.hpp"
#include "screens/end_screens.hpp"
#include "screens/game_words.hpp"
#include "screens/presentation.hpp"
#include "screens/question_layout.hpp"

namespace oq::game {
namespace {

using console::centred_column;
using Verdict = BoundedText<75>;

// The verdict of each kind: its opening, the addition for a tenth right answer or for the last
// credit lost, and its colours on row 20.
struct VerdictKind {
    std::string_view opening;
    std::string_view addition;
    ColorPair fore;
    ColorPair back;
};

constexpr VerdictKind kRightVerdict{
    " You got it right", "...and also earned a bonus credit", {10, 0}, {1, 7}};
constexpr VerdictKind kWrongVerdict{
    " Wrong, you lost a credit", " ... and you lost the game", {4, 0}, {7, 7}};
constexpr std::string_view kVerdictEnd = "! ";

constexpr ColorPair kBonusFactFore{15, 0};
constexpr ColorPair kBonusFactBack{4, 7};
constexpr ColorPair kChosenAnswerFore{14, 9};

constexpr int kSingleFrame = 1;
constexpr std::string_view kRevealTitle = " THE CORRECT ANSWER ";

constexpr std::string_view kContinuePrompt = "< Press any key to continue. >";

// The bonus fact on row 8, closed by a full stop; a fact marked with a trailing '*' is shown
// without one, and the marker leaves the bank.
// Gives the fact as shown.
std::string show_bonus_fact(Game& game, QuestionEntry& question) {
    auto& fact = question.bonus_fact;
    if (fact.empty()) return {};
    back(game, kBonusFactBack);
    fore(game, kBonusFactFore);
    const bool unstopped = fact.ends_with('*');
    if (unstopped) fact.drop_last();
    game.con.goto_xy(centred_column(fact), kBonusFactRow);
    game.con.write_char(' ');
    game.con.write_text(fact);
    game.con.write_char(unstopped ? ' ' : '.');
    return std::string(fact) + (unstopped ? "" : ".");
}

// The right answer in a window over the bottom three rows; take_answer closes it.
void reveal_right_answer(Game& game, const QuestionEntry& question) {
    const bool colour = game.state.color_mode;
    const int frame_fore = colour ? 15 : 0;
    const int answer_fore = colour ? 14 : 0;
    const int window_back = colour ? 4 : 7;
    game.windows.open_window(1, kRevealTop, 80, kRevealBottom, frame_fore, window_back,
                             kSingleFrame);
    game.windows.write_centered(kRevealTop, frame_fore, window_back, kRevealTitle);
    game.windows.write_centered(kRevealTop + 1, answer_fore, window_back,
                                question.answers[correct_position(game.state.current_question)]);
}

Verdict make_verdict(const VerdictKind& kind, bool with_addition) {
    std::string text(kind.opening);
    if (with_addition) text += kind.addition;
    text += kVerdictEnd;
    return Verdict(text);
}

void highlight_choice(Game& game, const QuestionEntry& question) {
    const int choice = game.state.chosen_answer;
    game.con.goto_xy(kAnswerColumn, game.state.answer_rows[choice]);
    fore(game, kChosenAnswerFore);
    game.con.write_text(question.answers[choice]);
}

// Waits for a key after the feedback, then puts the screen back for the next turn.
void wait_to_continue(Game& game) {
    auto& con = game.con;
    fore(game, 7, 7);
    back(game, 0, 0);
    con.goto_xy(kContinueColumn, kContinueRow);
    con.write_text(kContinuePrompt);
    ask_any_key(game, kContinuePrompt);
    game.state.last_key = con.read_key();
    click(game);
    // With no window open (after a right answer) this changes nothing.
    if (game.state.reveal_answer) game.windows.close_window();
    // Closing a window brings the cursor back.
    cursor(game, kCursorHidden);
    flush_keys(game);
}

}  // namespace

void take_answer(Game& game) {
    GameState& s = game.state;
    const std::uint8_t key = prompt_for_answer(game);
    if (key == kAutoAnswerKey) {
        s.assisted = true;
        s.chosen_answer = correct_position(s.current_question);
    } else {
        s.chosen_answer = static_cast<std::int16_t>(key - '0');
    }

    QuestionEntry& question = game.bank.entry(s.current_question);
    highlight_choice(game, question);
    const Judgement judged = judge(s);
    s.correct_count = judged.correct_count;
    s.credits = judged.credits;

    console::ToldVerdict told;
    told.right = judged.right;
    if (judged.right) {
        told.bonus_fact = show_bonus_fact(game, question);
    } else if (s.reveal_answer) {
        reveal_right_answer(game, question);
        told.revealed_title = console::words_of(kRevealTitle);
        told.revealed_answer = question.answers[correct_position(s.current_question)];
    }
    const VerdictKind& kind = judged.right ? kRightVerdict : kWrongVerdict;
    back(game, kind.back);
    fore(game, kind.fore);
    const Verdict verdict = make_verdict(kind, judged.with_addition);
    game.con.goto_xy(centred_column(verdict), kVerdictRow);
    game.con.write_text(verdict);
    show_status(game);
    told.verdict = console::words_of(verdict);
    told.status = {s.questions_asked, s.correct_count, s.credits};
    game.con.tell(told);
    // Saved before the figure and the wait: an answer the player saw judged always counts.
    save_after_answer(game);
    play_figure(game, judged.right ? right_answer_figure() : wrong_answer_figure());

    wait_to_continue(game);
    if (s.credits == 0) end_game(game, false);
}

}  // namespace oq::game
