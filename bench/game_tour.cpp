// The steps of a GameTour: keys, and the texts each screen is recognised by.
#include "game_tour.hpp"

namespace oq::bench {
namespace {

using namespace std::chrono_literals;

// Moves the game from screen to screen by waiting for a known text, pressing a key and waiting for
// the next text. Nearly all steps go through advance, which repeats a lost key, and each expects
// the screen the step before it led to. With these three limits an advance gives up after at most
// about 5 x (0.15 + 4) = 20.75 s, on top of the first wait.
constexpr int kAttempts = 5;
constexpr Millis kBeforeKey = 150ms;
constexpr Millis kScreenWait = 4s;

}  // namespace

GameTour::GameTour(const TourOptions& options) : options_(options) {
    testing::SessionOptions session;
    session.argv = {ORBITALQUIZ_PATH};
    session.env = options.env;
    session_ = std::make_unique<PlayerSession>(session);
}

bool GameTour::advance(std::string_view shown, std::string_view key, std::string_view next) {
    if (!session_->wait_for_text(shown)) return false;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Goes on reading while it waits, so the program's output is taken in and a screen that
        // drops early keys has time to finish.
        session_->read_output(kBeforeKey);
        session_->press(key);
        if (session_->wait_for_text(next, kScreenWait)) return true;
    }
    return false;
}

bool GameTour::at_startup_question() {
    return session_->wait_for_text(kColourQuestion);
}

bool GameTour::to_title() {
    return advance(kColourQuestion, "c", kSoundQuestion) &&
           advance(kSoundQuestion, options_.sound ? "y" : "n", kTitleCredit);
}

bool GameTour::to_instructions() {
    return advance(kTitleCredit, " ", kInstructionsText);
}

bool GameTour::to_first_order_page() {
    return advance(kInstructionsText, " ", kMethodPrompt) &&
           advance(kMethodPrompt, "1", kOrderPrompt);
}

bool GameTour::to_answer_prompt() {
    return advance(kOrderPrompt, " ", kAnswerPrompt) &&
           session_->wait_until([&] { return answer_prompt_animating(); });
}

bool GameTour::answer_prompt_animating() const {
    // The half blocks ▄ ▌ ▐ ▀ take turns there; the four answers are on screen below.
    const std::string glyph = session_->text(kPromptGlyphX, kPromptGlyphY, 1);
    const bool half_block =
        glyph == "\u2584" || glyph == "\u258c" || glyph == "\u2590" || glyph == "\u2580";
    // The last test wants a drawn character in a cell of the answers, so a half-built screen does
    // not count.
    return half_block && session_->screen().contains(kAnswerPrompt) &&
           session_->text(6, 12, 1) != " ";
}

bool GameTour::to_end_screen() {
    return advance(kAnswerPrompt, "q", kQuitQuestion) && advance(kQuitQuestion, "y", kEndPrompt);
}

bool GameTour::to_second_order_page() {
    return advance(kEndPrompt, " ", kOrderPrompt);
}

bool GameTour::finish() {
    // No text follows this key, so advance() cannot be used; the exit status is the sign of
    // success.
    session_->press("q");
    const auto status = session_->wait_exit();
    return status && status->code == 0;
}

}  // namespace oq::bench
