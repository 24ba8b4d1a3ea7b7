// The plain edition's run: one game as lines on standard output and input.
#pragma once

#include "engine/startup_answers.hpp"

namespace oq {

// Plays one game in plain text and returns its exit code; the lines the game leaves (a bad save
// set aside, silent sound) go to standard error after it.
int play_plain(const game::StartupAnswers& answers);

}  // namespace oq
