// The answer prompt: the waiting glyph, the accepted keys, the rejection sweep and the quit
// question.
#pragma once

#include <cstdint>

#include "engine/game_state.hpp"

namespace oq::game {

// The auto-answer key: it picks the right answer and marks the game as assisted. Upper-case K
// (lower-case k reads the same); it sits away from the digits and Q, so it is not hit by a slip,
// and no screen names it. The rank screen reports a game in which it was used.
inline constexpr std::uint8_t kAutoAnswerKey = 'K';

// Waits until the player picks an answer and echoes it at the prompt. Rejected keys sound the
// sweep; a quit request asks for confirmation and, if confirmed, ends the game. Returns '1'..'4'
// or kAutoAnswerKey.
std::uint8_t prompt_for_answer(Game& game);

}  // namespace oq::game
