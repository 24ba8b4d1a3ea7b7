// The static part of the question screen: frame, header labels, key legend, labels and answer
// numbers. Each turn writes its texts into the free areas between them.
#pragma once

#include <string>

#include "engine/game_state.hpp"

namespace oq::game {

// Draws the whole static screen once, before the first question. Leaves the cursor hidden.
void draw_question_screen(Game& game);

// The key legend's words, as one line.
std::string legend_text();

}  // namespace oq::game
