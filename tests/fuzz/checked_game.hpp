// A whole game on the scripted device, played from a list of keys and their arrival times, with
// the game's invariants checked after every turn and at its end. Shared by the game fuzzer and
// the soak test.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/device.hpp"
#include "console/screen_types.hpp"
#include "engine/startup_answers.hpp"

namespace oq::reliability {

// One keystroke of a stream: a key (or Ctrl-Break) and when it arrives.
struct StreamKey {
    enum class Arrival {
        after_wait,     // `wait_ms` after the game starts waiting for it
        with_previous,  // typed ahead: arrives together with the key before it
    };
    console::Key key{};
    bool is_break = false;
    Arrival arrival = Arrival::after_wait;
    console::Millis wait_ms = 0;
};

// How a game ended, read off the screens the player saw.
enum class Ending {
    q_before_play,      // lowercase q on the order page before the first question
    completed,          // all 100 questions put
    credits_exhausted,  // the last credit lost
    quit,               // Q (or Esc) at the answer prompt, confirmed
    ctrl_break,         // Ctrl-Break, anywhere
};
inline constexpr int kEndingCount = 5;
const char* ending_name(Ending ending);

struct GameOutcome {
    int exit_code = -1;
    int turns = 0;  // turns completed (question shown and answer taken)
    Ending ending = Ending::ctrl_break;
};

// A broken invariant: what was wrong, the turn, and the screen at that moment.
class InvariantBroken : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// Plays one game with time-of-day seed `seed`. When the keys run out before the game ends, a
// Ctrl-Break ends it, so every stream gives a finished game. Throws InvariantBroken when the game
// breaks one of its rules, and console::ScriptExhausted when it waits for a key although the
// closing Ctrl-Break has come.
// `answers` may choose the volume played.
GameOutcome play_checked_game(std::uint64_t seed, std::span<const StreamKey> keys,
                              const game::StartupAnswers& answers = {});

}  // namespace oq::reliability
