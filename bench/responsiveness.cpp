// Timing keys and start-up through the pseudo-terminal, with the steady clock of this process.
#include "responsiveness.hpp"

#include <chrono>

#include "lean_session.hpp"

namespace oq::bench {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Both measurements take a moment just before the action, then wait until the expected text is on
// screen, so a sample includes the program's work and this side's reading of it. startup_sample
// uses a fresh LeanSession each time; answer_prompt_latencies continues one running tour.
double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Millis random_pause(std::mt19937& rng, int from_ms, int to_ms) {
    return Millis(std::uniform_int_distribution<int>(from_ms, to_ms)(rng));
}

}  // namespace

std::optional<StartupSample> startup_sample(std::mt19937& rng) {
    const auto start = Clock::now();
    LeanSession game;
    // The clock was started before the session was constructed, so launching the process is part
    // of the figure.
    if (!game.started() || !game.wait_for_text(kColourQuestion, 10s)) return std::nullopt;
    StartupSample sample{ms_since(start), 0};

    game.read_for(random_pause(rng, 200, 900));
    const auto pressed = Clock::now();
    game.press("c");
    if (!game.wait_for_text(kSoundQuestion, 10s)) return std::nullopt;
    sample.key_to_screen_ms = ms_since(pressed);
    return sample;
}

std::vector<double> answer_prompt_latencies(GameTour& tour, int samples, std::mt19937& rng) {
    PlayerSession& game = tour.session();
    std::vector<double> latencies;
    for (int i = 0; i < samples; ++i) {
        // A failed wait here or below ends the loop, so the result may hold fewer than `samples`
        // values.
        if (!game.wait_until([&] { return tour.answer_prompt_animating(); })) break;
        // Keeps reading during the pause, so the animation's output doesn't pile up and delay the
        // echo.
        game.read_output(random_pause(rng, 50, 400));
        const auto pressed = Clock::now();
        game.press("1");
        if (!game.wait_until([&] { return game.text(kPromptGlyphX, kPromptGlyphY, 1) == "1"; })) {
            break;
        }
        latencies.push_back(ms_since(pressed));
        // The answer is judged; a space goes on to the next question, whose glyph then animates.
        if (!game.wait_for_text(kContinuePrompt)) break;
        game.read_output(150ms);
        game.press(" ");
    }
    return latencies;
}

}  // namespace oq::bench
