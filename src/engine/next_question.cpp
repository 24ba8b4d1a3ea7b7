// The first half of a turn: the turn count, clearing the last turn's texts, the random pick, the
// status line and the question with its closing character and its answers.
#include <string>
#include <string_view>
#include <utility>

#include "engine/turn.hpp"
#include "screens/end_screens.hpp"
#include "screens/game_words.hpp"
#include "screens/presentation.hpp"
#include "screens/question_layout.hpp"
#include "screens/question_screen.hpp"

namespace oq::game {
namespace {

constexpr std::int16_t kLastTurn = kQuestionCount;

// The question's closing character, from the markers in its lines. A line that ends in '*'
// asks for no punctuation; the marker is taken out of the bank as the question is shown.
char close_question(QuestionEntry& question) {
    auto& line1 = question.question_lines[1];
    auto& line2 = question.question_lines[2];
    const bool has_blank = line1.view().find('_') != std::string_view::npos ||
                           line2.view().find('_') != std::string_view::npos;

    char terminator = '?';
    if (has_blank) {
        terminator = '.';
    } else if (line1.ends_with('.') || line2.ends_with('.')) {
        terminator = ' ';
    }

    const bool marked1 = line1.ends_with('*');
    const bool marked2 = line2.ends_with('*');
    if (marked1) line1.drop_last();
    if (marked2) line2.drop_last();
    if (marked1 || marked2) terminator = ' ';
    return terminator;
}

// Clears the last turn's texts in black. Column 80 is left out of the window, so clearing to the
// end of a row stops short of the frame's right edge.
void clear_turn_texts(Game& game) {
    auto& con = game.con;
    fore(game, 11, 7);
    back(game, 0, 0);
    con.set_window(1, 1, 79, 25);
    for (const int row : kTurnTextRows) {
        con.goto_xy(2, row);
        con.clear_to_eol();
    }
    for (int i = 1; i <= 4; ++i) {
        con.goto_xy(kAnswerColumn, game.state.answer_rows[i]);
        con.clear_to_eol();
    }
    con.set_window(1, 1, 80, 25);
}

// Draws numbers until one comes up that was not asked yet. A free number always exists, because
// the game ends before a 101st turn gets here.
void pick_question(Game& game) {
    GameState& s = game.state;
    do {
        s.current_question = static_cast<std::int16_t>(game.con.random_below(kQuestionCount) + 1);
    } while (s.asked.test(s.current_question));
    s.asked.set(s.current_question);
}

constexpr std::uint8_t kQuitKey = 'Q';

// The question as the answer prompt asks it: its status, its lines as shown, and the keys of its
// choices (a two-choice question leaves out the empty ones) and of quitting.
console::Asked asked_question(const Game& game, std::string_view line1, std::string_view line2,
                              char terminator) {
    const GameState& s = game.state;
    const QuestionEntry& question = game.bank.entry(s.current_question);
    console::Asked asked =
        asking(console::AskKind::question, legend_text(), {}, console::OtherKeys::refused);
    asked.question.status = {s.questions_asked, s.correct_count, s.credits};
    for (const auto& [field, number] :
         {std::pair{kTurnField, s.questions_asked}, std::pair{kCorrectField, s.correct_count},
          std::pair{kCreditsField, s.credits}}) {
        std::string& line = asked.question.status_line;
        line +=
            (line.empty() ? "" : "  ") + std::string(field.label) + ' ' + std::to_string(number);
    }
    // The closing character follows the last line shown, even a lone one on a bank without text.
    if (!line2.empty()) asked.question.lines.emplace_back(line1);
    const std::string last = std::string(line2.empty() ? line1 : line2) + terminator;
    asked.question.lines.push_back(console::words_of(last));
    for (int i = 1; i <= 4; ++i) {
        const std::string_view answer = question.answers[i];
        if (answer.empty()) continue;
        asked.keys.push_back({static_cast<std::uint8_t>('0' + i), std::string(answer)});
    }
    asked.keys.push_back({kQuitKey, std::string(kQuitMeaning)});
    return asked;
}

void show_question(Game& game) {
    auto& con = game.con;
    QuestionEntry& question = game.bank.entry(game.state.current_question);
    fore(game, 14, 9);
    back(game, 0, 0);
    const char terminator = close_question(question);
    const std::string_view line1 = question.question_lines[1];
    const std::string_view line2 = question.question_lines[2];
    if (line2.empty()) {
        con.goto_xy(question_column(line1), kQuestionRows[1]);
        con.write_text(line1);
    } else {
        con.goto_xy(question_column(line1), kQuestionRows[0]);
        con.write_text(line1);
        con.goto_xy(question_column(line2), kQuestionRows[1]);
        con.write_text(line2);
    }
    con.write_char(static_cast<std::uint8_t>(terminator));

    fore(game, 11, 7);
    for (int i = 1; i <= 4; ++i) {
        con.goto_xy(kAnswerColumn, game.state.answer_rows[i]);
        con.write_text(question.answers[i]);
    }
    game.answer_asked = asked_question(game, line1, line2, terminator);
}

}  // namespace

void next_question(Game& game) {
    GameState& s = game.state;
    ++s.questions_asked;
    // The last turn's texts stay on screen: the end-of-game screen clears them itself.
    if (s.questions_asked > kLastTurn) end_game(game, true);

    clear_turn_texts(game);
    pick_question(game);
    show_status(game);
    show_question(game);
}

void repeat_question(Game& game) {
    clear_turn_texts(game);
    show_status(game);
    show_question(game);
}

void show_status(Game& game) {
    auto& con = game.con;
    const GameState& s = game.state;
    back(game, 1, 7);
    fore(game, 15, 0);
    con.goto_xy(kTurnField.number_column, kStatusRow);
    con.write_int(s.questions_asked, 3);
    con.goto_xy(kCorrectField.number_column, kStatusRow);
    con.write_int(s.correct_count, 3);
    // Only the credits are blanked first; the other two numbers never get shorter.
    con.goto_xy(kCreditsField.number_column, kStatusRow);
    con.write_text("   ");
    con.goto_xy(kCreditsField.number_column, kStatusRow);
    con.write_int(s.credits, 3);
}

}  // namespace oq::game
