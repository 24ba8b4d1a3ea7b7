// The answer-method window: whether the right answer is shown after a miss.
#include <cstdint>
#include <string>
#include <string_view>

#include "screens/game_words.hpp"
#include "screens/presentation.hpp"
#include "screens/title.hpp"

namespace oq::game {
namespace {

// The window: columns 10-70, rows 7-18, double frame with a shadow.
constexpr int kLeft = 10, kTop = 7, kRight = 70, kBottom = 18;
constexpr int kFrameFore = 0;
constexpr int kDoubleFrameWithShadow = 7;
constexpr ColorPair kWindowBack{2, 7};
constexpr ColorPair kTextFore{15, 0};
constexpr int kConfirmationFore = 0;  // black on the window, unlike the prompt it covers

constexpr int kHeadingRow = 9;
constexpr int kChoicesColumn = 14;
constexpr int kRevealChoiceRow = 11;
constexpr int kHideChoiceRow = 13;
constexpr int kPromptRow = 16;
constexpr int kConfirmationMs = 3500;

constexpr std::string_view kHeading = "CHOOSE THE ANSWER METHOD";
constexpr std::string_view kRevealChoice = "1) Correct answer is shown on missed questions. (Easy)";
constexpr std::string_view kHideChoice = "2) Correct answer is NOT revealed on missed questions.";
constexpr std::string_view kPrompt = "Please press 1 or 2? [default = 1]";
// Both confirmations are longer than the prompt, so they cover it completely.
constexpr std::string_view kHiddenConfirmation =
    "THE CORRECT WILL NOT BE REVEALED ON MISSED QUESTIONS!";
constexpr std::string_view kRevealedConfirmation =
    " THE CORRECT ANSWER WILL BE REVEALED ON MISSED QUESTIONS.";
static_assert(kHiddenConfirmation.size() > kPrompt.size() &&
              kRevealedConfirmation.size() > kPrompt.size());

// A choice as drawn, "1) ...": its key, then what it stands for.
constexpr std::size_t kChoiceLead = 3;
static_assert(kRevealChoice.starts_with("1) ") && kHideChoice.starts_with("2) "));

console::AskedKey asked_key(std::string_view choice) {
    return {static_cast<std::uint8_t>(choice.front()), std::string(choice.substr(kChoiceLead))};
}

console::Asked asked_method() {
    console::Asked asked =
        asking(console::AskKind::answer_method, kPrompt,
               {asked_key(kRevealChoice), asked_key(kHideChoice)}, console::OtherKeys::as_default,
               static_cast<std::uint8_t>(kRevealChoice.front()));
    asked.heading = kHeading;
    return asked;
}

int resolve(const Game& game, ColorPair pair) {
    return game.state.color_mode ? pair.colour : pair.mono;
}

}  // namespace

void answer_method_window(Game& game) {
    auto& windows = game.windows;
    const int window_back = resolve(game, kWindowBack);
    const int text_fore = resolve(game, kTextFore);

    windows.open_growing_window(kLeft, kTop, kRight, kBottom, kFrameFore, window_back,
                                kDoubleFrameWithShadow);
    windows.cursor_off();
    windows.write_centered(kHeadingRow, text_fore, window_back, kHeading);
    windows.write_at(kChoicesColumn, kRevealChoiceRow, text_fore, window_back, kRevealChoice);
    windows.write_at(kChoicesColumn, kHideChoiceRow, text_fore, window_back, kHideChoice);
    windows.write_centered(kPromptRow, text_fore, window_back, kPrompt);

    flush_keys(game);
    game.con.ask(asked_method());
    game.state.last_key = game.con.read_key();
    // Only 2 hides the answer; every other key, Enter and Esc included, takes the default.
    game.state.reveal_answer = console::Console::to_upper(game.state.last_key) != '2';
    const std::string_view confirmation =
        game.state.reveal_answer ? kRevealedConfirmation : kHiddenConfirmation;
    windows.write_centered(kPromptRow, kConfirmationFore, window_back, confirmation);
    game.con.tell(console::ToldNotice{console::words_of(confirmation)});

    flush_keys(game);
    game.con.delay(kConfirmationMs);
    windows.close_window();
    cursor(game, kCursorHidden);
}

}  // namespace oq::game
