// Helpers that make game tests read like a player's session: the keys of the opening and closing
// screens, a player who answers from what the question screen shows, a harness for single turns,
// and screens as lines of text and colours for readable failures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "console/console.hpp"
#include "console/scripted/scripted_device.hpp"
#include "console/windows.hpp"
#include "engine/game_state.hpp"
#include "engine/question_bank.hpp"

namespace oq::game::testing {

// ---- the opening and closing screens ----

struct Opening {
    bool mono = false;
    bool sound = true;
    bool reveal = true;
};

// Scripts the keys from the start-up dialog through the first showing of the order page. This is
// the one place that knows which keys the opening screens take.
void script_opening(console::KeyScript& keys, const Opening& opening = {});

// How the player leaves the closing screens: through the other-games screen, or with a
// lowercase q on the order page, which ends the program there.
enum class Leave { through_other_games, q_on_order_page };

// Scripts the keys from the end-of-game screen through the last showing of the order page.
void script_closing(console::KeyScript& keys, Leave leave = Leave::through_other_games);

// ---- a player at the keyboard ----

enum class Move { right, wrong, auto_key, quit };

// A scripted device with a player: whenever the script has run dry and the question screen waits
// for an answer, the player reads the question and its answers, finds them in the bank and types
// the move its plan asks for on that turn (1-based); it dismisses each result with a space, and on
// the end-of-game screen it scripts the closing keys.
class PlayerDevice : public console::ScriptedDevice {
  public:
    using Plan = std::function<Move(int turn)>;

    PlayerDevice(std::uint64_t seed, Plan plan, Leave leave = Leave::through_other_games);

    std::optional<console::Key> poll_key_us(console::Micros wait_us) override;

    int turns_answered() const { return answered_turn_; }
    // The end-of-game screen as the player saw it, once it has been shown.
    const std::optional<console::Frame>& end_of_game_screen() const { return end_of_game_; }

    // The player reads the questions of this volume instead of ours.
    void use_volume(const Volume& volume) { load_bank(bank_, volume); }

    // Called with the turn number whenever a new question waits for its answer.
    std::function<void(int turn)> at_each_question;

  private:
    void answer(int turn);
    int question_on_screen() const;

    Plan plan_;
    Leave leave_;
    QuestionBank bank_;
    int answered_turn_ = 0;
    int continued_turn_ = 0;
    std::optional<console::Frame> end_of_game_;
};

// ---- single turns without run_game ----

// One game on a scripted device that a test sets up itself: the state as it likes and the bank
// filled with its own texts; then it calls the procedures of a turn inside run().
struct GameHarness {
    // A program left polling for a minute with nothing to read is stuck.
    explicit GameHarness(std::uint64_t seed = 1) : dev(seed, 60'000) {}

    // Runs `steps` on the console and gives the exit code.
    int run(const std::function<void()>& steps) { return con.run(steps); }

    // Runs `steps` until the program waits for a key the script does not have, so the screen
    // shows what the player sees at that wait. False if the steps ran to their end instead.
    bool run_until_waiting(const std::function<void()>& steps);

    // The key that answers the question on screen right or wrong.
    char key_for(Move move) const;

    console::ScriptedDevice dev;
    console::Console con{dev};
    console::WindowKit windows{con};
    Game game{con, windows, {}, {}};
};

// A bank record written as the bank's source texts are.
struct EntryTexts {
    std::string_view line1;
    std::string_view line2 = {};
    std::string_view answer1 = "First answer";
    std::string_view answer2 = "Second answer";
    std::string_view answer3 = "Third answer";
    std::string_view answer4 = "Fourth answer";
    std::string_view bonus_fact = "A fact worth knowing";
};

// Stores the same texts in every entry of the bank, so any question drawn shows them.
void fill_bank(QuestionBank& bank, const EntryTexts& texts);

// ---- screens as text ----

// The screen as 25 lines of 80 attribute bytes in hex (foreground last: "1E" is yellow on blue).
std::string screen_colours(const console::Frame& frame);

// Compares the screen's text and colours with a stored golden screen. With OQ_UPDATE_GOLDEN=1 in
// the environment it writes the file instead (and passes), to regenerate it after a deliberate
// change.
::testing::AssertionResult matches_golden(const console::ScriptedDevice& dev,
                                          const std::filesystem::path& file);

}  // namespace oq::game::testing
