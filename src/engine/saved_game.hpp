// A game in progress as a small versioned text with a checksum: written after every answer, read
// back with every field checked, so a resumed game is always one the player really had.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/credit_rules.hpp"
#include "engine/question_bank.hpp"

namespace oq::game {

inline constexpr int kSaveVersion = 1;

struct SavedGame {
    // Turns begun, the one waiting for its answer included.
    std::int16_t questions_asked = 0;
    // The question on screen that still waits for its answer (saved when the player declines to
    // quit), or 0 when every question begun was answered and the next turn draws a new one.
    std::int16_t awaiting_answer = 0;
    std::int16_t correct_count = 0;
    std::int16_t credits = kStartCredits;
    std::bitset<kQuestionCount + 1> asked;        // members 1..100
    std::array<std::int16_t, 4> color_history{};  // the most recent first
    bool color_mode = true;
    bool sound_on = true;
    bool reveal_answer = true;
    bool assisted = false;
    std::uint64_t random_state = 0;

    // Questions answered so far.
    int answered() const { return questions_asked - (awaiting_answer != 0 ? 1 : 0); }
    // The turn number the player sees first when the game goes on.
    int resumes_at() const { return answered() + 1; }

    friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

// The text of a saved game, its checksum line last.
std::string write_saved_game(const SavedGame& game);

// A saved game read back, or why the text cannot be one: a short phrase such as "checksum does
// not match", fit to stand in brackets after "could not be read".
struct LoadedGame {
    std::optional<SavedGame> game;
    std::string problem;
};

// Accepts only what write_saved_game writes for a state the game can be in: the version, the
// checksum, every field in its place and range, no question asked twice, credits that agree with
// the answers. Never throws, whatever the bytes.
LoadedGame read_saved_game(std::string_view text);

// `body` (the lines before the checksum) with its checksum line appended.
std::string seal_saved_game(std::string_view body);

}  // namespace oq::game
