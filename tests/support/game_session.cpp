// Player sessions for game tests: opening and closing keys, the answering player, the turn
// harness and golden screens.
#include "support/game_session.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/answer_prompt.hpp"

namespace oq::game::testing {
namespace {

using console::Key;
using console::Micros;
using console::Millis;

// The pause scripted before a deliberate key: opening and closing keys, answers and the quit
// confirmation. Dismissing a result takes the shorter glance below.
constexpr Millis kThinkMs = 300;
constexpr Millis kGlanceMs = 100;

// Drops at most one trailing '*', so a bank line stored with the marker can be found in the screen
// text. The result views the caller's text and must not outlive it.
std::string_view without_marker(std::string_view text) {
    if (!text.empty() && text.back() == '*') text.remove_suffix(1);
    return text;
}

// Text read from the screen is padded with spaces up to the requested width; trimming makes it
// comparable with a bank answer.
std::string trimmed_right(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The right position is a 1-based answer number, so position 3 gives '3' for a right move and '1'
// for a wrong one. The auto-answer and quit keys ignore it.
char key_for_position(Move move, int right_position) {
    switch (move) {
        case Move::right:
            return static_cast<char>('0' + right_position);
        case Move::wrong:
            // Answers 1 and 2 always exist, so this names a real but wrong answer.
            return right_position == 1 ? '2' : '1';
        case Move::auto_key:
            return static_cast<char>(kAutoAnswerKey);
        case Move::quit:
            return 'Q';
    }
    // Reached only by a value outside the enum, since each listed move returns above.
    return '?';
}

}  // namespace

// ---- the opening and closing screens ----

void script_opening(console::KeyScript& keys, const Opening& opening) {
    keys.after_wait(kThinkMs, opening.mono ? 'm' : 'c');  // the start-up dialog
    keys.after_wait(kThinkMs, opening.sound ? 'y' : 'n');
    keys.after_wait(kThinkMs, ' ');                         // the title
    keys.after_wait(kThinkMs, ' ');                         // the instructions
    keys.after_wait(kThinkMs, opening.reveal ? '1' : '2');  // the answer method
    keys.after_wait(kThinkMs, ' ');                         // the order page
}

void script_closing(console::KeyScript& keys, Leave leave) {
    keys.after_wait(kThinkMs, ' ');  // the end-of-game screen
    keys.after_wait(kThinkMs, leave == Leave::q_on_order_page ? 'q' : ' ');
}

// ---- a player at the keyboard ----

PlayerDevice::PlayerDevice(std::uint64_t seed, Plan plan, Leave leave)
    : ScriptedDevice(seed), plan_(std::move(plan)), leave_(leave) {
    load_bank(bank_);
}

// The player acts only when the script has run dry, so it never types over keys still queued. It
// recognises the screen by its prompt and turn number, queues the reply, and lets the base device
// serve the poll from the script. A saved end-of-game screen stops it for good.
std::optional<Key> PlayerDevice::poll_key_us(Micros wait_us) {
    if (script_done() && !end_of_game_) {
        const std::string prompt = text(26, 22, 30);
        // Text that is not a number reads as 0, which is not above the initial marks, so nothing
        // is answered or continued before a turn is shown.
        const int turn = std::atoi(text(39, 2, 3).c_str());
        if (prompt == "< Press any key to end game. >") {
            end_of_game_ = screen();
            script_closing(keys(), leave_);
        } else if (prompt == "< Press any key to continue. >" && continued_turn_ < turn) {
            // Marked per turn: otherwise a poll that still finds this prompt after the space was
            // read would queue a second one.
            continued_turn_ = turn;
            keys().after_wait(kGlanceMs, ' ');
        } else if (trimmed_right(prompt).empty() && turn > answered_turn_ &&
                   text(34, 5, 14) == "Your question:") {
            answer(turn);
        }
    }
    return ScriptedDevice::poll_key_us(wait_us);
}

// The hook runs before the plan is asked and before any key is queued, so a test sees the question
// still unanswered.
void PlayerDevice::answer(int turn) {
    answered_turn_ = turn;
    if (at_each_question) at_each_question(turn);
    const Move move = plan_(turn);
    const int number = question_on_screen();
    // Quit and auto-answer need no right position, so they go ahead with an unknown question,
    // using 1 as a placeholder below. A right or wrong move would be a guess, so it stops the run
    // with the screen attached.
    if (number == 0 && move != Move::quit && move != Move::auto_key) {
        throw console::ScriptExhausted("the player cannot find the question on screen:\n" +
                                       screen_text());
    }
    const int right_position =
        number == 0 ? 1 : correct_position(static_cast<std::int16_t>(number));
    keys().after_wait(kThinkMs, key_for_position(move, right_position));
    // Quitting asks for confirmation, so both keys are queued together.
    if (move == Move::quit) keys().after_wait(kThinkMs, 'y');
}

// The bank number of the question on screen, found by its lines and its four answers (two
// true-or-false entries share their first line and answers); 0 when none matches.
int PlayerDevice::question_on_screen() const {
    // The newline keeps a bank line from matching across the seam between the two rows. An empty
    // bank line is found in any text, so the other line and the answers then decide.
    const std::string rows = row(6) + "\n" + row(7);
    for (int n = 1; n <= kQuestionCount; ++n) {
        const QuestionEntry& q = bank_.entry(n);
        const bool lines_match =
            rows.find(without_marker(q.question_lines[1])) != std::string::npos &&
            rows.find(without_marker(q.question_lines[2])) != std::string::npos;
        if (!lines_match) continue;
        bool answers_match = true;
        for (int i = 1; i <= 4 && answers_match; ++i) {
            // Answers 1 to 4 stand on rows 12, 14, 16 and 18, from column 6.
            const std::string shown = trimmed_right(text(6, 10 + 2 * i, 74));
            answers_match = shown == q.answers[i].view();
        }
        if (answers_match) return n;
    }
    return 0;
}

// ---- single turns without run_game ----

bool GameHarness::run_until_waiting(const std::function<void()>& steps) {
    // Running out of keys is the expected stop here; other exceptions still reach the test, and
    // the exit code is dropped.
    try {
        con.run(steps);
    } catch (const console::ScriptExhausted&) {
        return true;
    }
    return false;
}

char GameHarness::key_for(Move move) const {
    // Goes by the question number in the game state, not by the screen, so a question must have
    // been set first.
    return key_for_position(move, correct_position(game.state.current_question));
}

// Only the texts become alike: the right position still follows from the question number, so ask
// key_for rather than assume a key. Lines and answers are indexed from 1.
void fill_bank(QuestionBank& bank, const EntryTexts& texts) {
    for (int n = 1; n <= kQuestionCount; ++n) {
        QuestionEntry& q = bank.entry(n);
        q.question_lines[1] = texts.line1;
        q.question_lines[2] = texts.line2;
        q.answers[1] = texts.answer1;
        q.answers[2] = texts.answer2;
        q.answers[3] = texts.answer3;
        q.answers[4] = texts.answer4;
        q.bonus_fact = texts.bonus_fact;
    }
}

// ---- screens as text ----

std::string screen_colours(const console::Frame& frame) {
    std::string out;
    char hex[3];
    for (int y = 1; y <= console::kScreenHeight; ++y) {
        for (int x = 1; x <= console::kScreenWidth; ++x) {
            // Two digits with a leading zero, so 0x07 gives "07" and columns stay aligned; the
            // buffer's third byte holds the terminator.
            std::snprintf(hex, sizeof hex, "%02X", frame.at(x, y).attr);
            out += hex;
        }
        out += '\n';
    }
    return out;
}

::testing::AssertionResult matches_golden(const console::ScriptedDevice& dev,
                                          const std::filesystem::path& file) {
    const std::string actual = dev.screen_text() + "\n" + screen_colours(dev.screen());
    const char* update = std::getenv("OQ_UPDATE_GOLDEN");
    // Checked before the file is opened for reading, so a golden screen that does not exist yet
    // can be created. Only the exact value "1" counts.
    if (update != nullptr && std::string_view(update) == "1") {
        std::ofstream(file, std::ios::binary) << actual;
        return ::testing::AssertionSuccess() << "wrote " << file;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return ::testing::AssertionFailure()
               << "no golden screen " << file << " (run with OQ_UPDATE_GOLDEN=1 to write it)";
    }
    const std::string expected((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (expected == actual) return ::testing::AssertionSuccess();

    // Name the lines that differ, each as expected and as shown.
    auto lines = [](const std::string& s) {
        std::vector<std::string> out;
        std::istringstream stream(s);
        for (std::string line; std::getline(stream, line);) out.push_back(line);
        return out;
    };
    const auto want = lines(expected), got = lines(actual);
    auto failure = ::testing::AssertionFailure() << "screen differs from " << file << ":\n";
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string w = i < want.size() ? want[i] : "<none>";
        const std::string g = i < got.size() ? got[i] : "<none>";
        if (w == g) continue;
        // Indexes 0 to 24 are text rows 1 to 25. The colour rows follow a separator line at index
        // 25, so index 26 is reported as colour row 26 - 25 = 1.
        const bool text_part = i < console::kScreenHeight;
        failure << (text_part ? "text row " : "colour row ")
                << (text_part ? i + 1 : i - console::kScreenHeight) << "\n  want: " << w
                << "\n  got:  " << g << "\n";
    }
    return failure << "(OQ_UPDATE_GOLDEN=1 rewrites the golden screen after a deliberate change)";
}

}  // namespace oq::game::testing
