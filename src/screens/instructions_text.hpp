// The running text of the instructions screen, one entry per screen row from row 7.
#pragma once

#include <array>
#include <string_view>

namespace oq::game {

inline constexpr int kInstructionsFirstRow = 7;
inline constexpr int kInstructionsLastRow = 24;

// Rows 7-24: the welcome, the questions, what the player learns, and how the game is played. An
// empty entry is a blank row; an entry of exactly 80 characters fills its row.
extern const std::array<std::string_view, kInstructionsLastRow - kInstructionsFirstRow + 1>
    kInstructionsProse;

}  // namespace oq::game
