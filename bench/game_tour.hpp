// orbitalquiz in an 80x25 pseudo-terminal, driven through its screens as a player drives it: from
// the start-up dialog through the title, the instructions, the first order page and the answer
// prompt, then quitting to the end screen, the second order page and out.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pty/player_session.hpp"

namespace oq::bench {

using testing::Millis;
using testing::PlayerSession;

// Texts that tell the screens apart.
inline constexpr std::string_view kColourQuestion = "Color or Monochrome (C/M)? C";
inline constexpr std::string_view kSoundQuestion = "Do you want sound ON (Y/N)? Y";
inline constexpr std::string_view kTitleCredit = "Ombrex Software Production's";
inline constexpr std::string_view kInstructionsText = "Welcome aboard ORBITALQUIZ";
inline constexpr std::string_view kMethodPrompt = "Please press 1 or 2? [default = 1]";
inline constexpr std::string_view kOrderPrompt = " PRESS ANY KEY. ";
inline constexpr std::string_view kAnswerPrompt = "Which answer do you choose:";
inline constexpr std::string_view kQuitQuestion = "Are you sure you want to quit (Y/N)?";
inline constexpr std::string_view kEndPrompt = "< Press any key to end game. >";
inline constexpr std::string_view kContinuePrompt = "< Press any key to continue. >";

// Where the answer prompt's animated glyph sits, and where the typed answer shows.
inline constexpr int kPromptGlyphX = 30, kPromptGlyphY = 10;

struct TourOptions {
    bool sound = false;
    // More environment for the program, e.g. {"SDL_AUDIODRIVER", ""} to let SDL probe the
    // machine's audio as it does for a player (the harness picks SDL's silent dummy driver).
    std::vector<std::pair<std::string, std::string>> env;
};

class GameTour {
  public:
    explicit GameTour(const TourOptions& options = {});

    PlayerSession& session() { return *session_; }

    // Each step returns false when the screen it leads to did not show up in time.
    bool at_startup_question();
    bool to_title();
    bool to_instructions();
    bool to_first_order_page();
    // Presses the key that leaves the first order page; the question screen and its prompt show.
    bool to_answer_prompt();
    // True while the prompt's glyph animates (no answer is shown there).
    bool answer_prompt_animating() const;
    // From the answer prompt: Q, then Y to the question "Are you sure ...".
    bool to_end_screen();
    bool to_second_order_page();
    // A lowercase q on the order page ends the program.
    bool finish();

    // Waits for `shown`, then presses `key` until `next` shows: a key typed while a screen
    // throws away typed-ahead keys is lost, as it is for a player.
    bool advance(std::string_view shown, std::string_view key, std::string_view next);

  private:
    TourOptions options_;
    std::unique_ptr<PlayerSession> session_;
};

}  // namespace oq::bench
