// The game in a desktop window of its own (orbitalquiz --window).
#pragma once

#include "console/window/picture_placement.hpp"
#include "engine/startup_answers.hpp"

namespace oq {

// Opens the window, runs the game in it and gives the game's exit code; 1 with a line on standard
// error when no window can be opened.
int play_in_window(const game::StartupAnswers& answers, console::window::Aspect aspect);

}  // namespace oq
