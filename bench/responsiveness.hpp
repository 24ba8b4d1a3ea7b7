// How quickly orbitalquiz answers: from process start to the first frame of its start-up dialog,
// and from a key written to the pseudo-terminal until its effect is on screen.
#pragma once

#include <optional>
#include <random>
#include <vector>

#include "game_tour.hpp"

namespace oq::bench {

struct StartupSample {
    double first_frame_ms;    // process start (fork) until the start-up question is on screen
    double key_to_screen_ms;  // C pressed at that question until the next question shows
};

// Starts the program once (without copying this process: see LeanSession), waits a random while
// at its first question (a plain wait, deep in its idle waiting), then answers it.
std::optional<StartupSample> startup_sample(std::mt19937& rng);

// At the answer prompt, while its glyph animates: a random pause, then an answer key until the
// answer shows at the prompt; then on to the next question. `samples` questions in a row.
std::vector<double> answer_prompt_latencies(GameTour& tour, int samples, std::mt19937& rng);

}  // namespace oq::bench
