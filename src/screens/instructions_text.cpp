// The wording of the instructions screen.
#include "screens/instructions_text.hpp"

#include "console/screen_types.hpp"

namespace oq::game {

// clang-format off
constexpr std::array<std::string_view, kInstructionsLastRow - kInstructionsFirstRow + 1>
    kInstructionsProse{
    // Rows 7-8: the welcome, two full rows that run on into each other.
    "Welcome aboard ORBITALQUIZ, the trivia challenge for everybody who has ever kept",
    "watch with Skyguard, the television saga of the Kestrel Seven and her bold crew.",
    "",
    // Rows 10-14: the questions.
    "There are 100 questions in this volume, and each one comes with four possible",
    "answers.  They are drawn from every deck of the show: the crew of the Kestrel",
    "Seven, her ships and technology, the species and worlds of the Farward Marches,",
    "and all 42 episodes with their most memorable lines.  Every question is about",
    "the television series only: what happened on screen, and nothing behind it.",
    "",
    // Rows 16-20: what a player learns.
    "Play once and you will find out how much you really know about Skyguard; play",
    "again and you will know more, because every question you answer correctly is",
    "followed by a \"Bonus Fact\": a little-known detail about the episode, the ship or",
    "the crew who fly her.  A few tours of duty and you will quote the ship's log",
    "like a Skyguard veteran, and nobody will ever mistake you for Zeb Quarrow again.",
    "",
    // Rows 22-24: the rules of play.
    "Orbitalquiz is played like a game.  You start with 20 credits and earn an extra",
    "credit for every 10 questions you get right.  The game ends when you lose all",
    "of your credits.  Good luck...",
};
// clang-format on

namespace {

constexpr std::size_t kWidth = console::kScreenWidth;

// Every block keeps to its rows: the welcome fills two whole rows, the blank rows sit between the
// blocks, every other row has text, and no line is longer than the screen.
constexpr bool prose_keeps_its_rows() {
    const auto& p = kInstructionsProse;
    if (p[0].size() != kWidth || p[1].size() != kWidth) return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const bool blank_row = i == 2 || i == 8 || i == 14;
        if (p[i].empty() != blank_row || p[i].size() > kWidth) return false;
    }
    return true;
}
static_assert(prose_keeps_its_rows(), "the instructions prose must keep to its rows");

}  // namespace

}  // namespace oq::game
