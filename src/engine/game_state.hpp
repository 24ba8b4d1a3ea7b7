// The one record of every per-game variable, and the game that procedures work on: the state, the
// question bank and the console they draw on.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "console/console.hpp"
#include "console/game_words.hpp"
#include "console/windows.hpp"
#include "engine/credit_rules.hpp"
#include "engine/question_bank.hpp"
#include "engine/volume.hpp"
#include "screens/question_layout.hpp"

namespace oq::console {
class SaveStore;
}

namespace oq::game {

struct GameState {
    std::int16_t credits = kStartCredits;
    std::int16_t points = 0;
    std::int16_t questions_asked = 0;
    std::int16_t correct_count = 0;
    std::int16_t current_question = 0;                            // set before its first use
    std::int16_t chosen_answer = 0;                               // set before its first use
    std::array<std::int16_t, 5> color_history{0, 15, 15, 15, 1};  // index 1..4, 1 most recent
    std::bitset<kQuestionCount + 1> asked;                        // members 0..100
    // Index 1..4.
    std::array<std::int16_t, 5> answer_rows{0, kAnswerRows[0], kAnswerRows[1], kAnswerRows[2],
                                            kAnswerRows[3]};
    std::uint8_t last_key = 0;
    bool sound_on = true;
    bool color_mode = true;
    bool assisted = false;
    bool reveal_answer = true;
};

// Everything one run works on. There is exactly one per run, owned by run_game.
struct Game {
    console::Console& con;
    console::WindowKit& windows;
    GameState state;
    QuestionBank bank;
    // Where the game is saved as it goes; none: the game plays unsaved.
    console::SaveStore* saves = nullptr;
    // The volume played: its entries fill the bank, its name and rank titles are shown.
    const Volume& volume = our_volume();
    // The question on the screen as the answer prompt asks it, set as the question is shown.
    console::Asked answer_asked{};
};

// Start values of the game state, then the question bank.
void new_game(Game& game);

}  // namespace oq::game
