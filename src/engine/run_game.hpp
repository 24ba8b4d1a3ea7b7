// The entry point of the game: runs one whole game on a device and gives the exit code.
#pragma once

#include <functional>

#include "console/device.hpp"
#include "console/save_store.hpp"
#include "engine/startup_answers.hpp"

namespace oq::game {

struct Game;

// Called after every completed turn (a question shown and its answer taken), with the game as
// the turn left it. Tests and fuzzers use it to check the game's invariants; players never set it.
using TurnObserver = std::function<void(const Game&)>;

// Runs the program from the start-up dialog to its end: 0 on every normal end, 255 after
// Ctrl-Break, or the device's code when the device is lost. `answers` are the start-up questions
// the player answered before the game; those are not asked. The game is saved as it goes in
// `saves`, which offers a saved game at the start; without one it plays unsaved.
int run_game(console::Device& device, const StartupAnswers& answers = {},
             const TurnObserver& after_turn = {}, console::SaveStore* saves = nullptr);

}  // namespace oq::game
