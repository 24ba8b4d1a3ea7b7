// Timing on the real clock: the tone figures and the click as the speaker is told to play them,
// the answer to a key against its click, the animation's frames, the title's passes and the
// growing window's steps.
#pragma once

#include <optional>
#include <random>
#include <vector>

#include "game_tour.hpp"

namespace oq::bench {

// Lengths in ms, one sample per figure played; moments in ms after the key was written.
struct AnswerTiming {
    std::vector<double> right_ms;           // first tone to silence; 110 by design
    std::vector<double> wrong_ms;           // 1575 by design
    std::vector<double> click_tone_ms;      // the click's tone; 40 by design
    std::vector<double> click_ms;           // the tone and the pause after it; 90 by design
    std::vector<double> echo_ms;            // key written until the echo is on the terminal
    std::vector<double> click_at_ms;        // key written until the click's tone starts
    std::vector<double> frame_gap_ms;       // between the waiting glyph's frames on the terminal
    std::vector<double> sent_frame_gap_ms;  // the same, as the program presents them
    std::vector<double> frames_per_second;
};

// The answer prompt of the device probe ("answers" scene: the game's own prompt, click and tone
// figures on the terminal device, sound on through SDL's dummy driver), `turns` answers in turn
// right and wrong. The probe writes the moment of every frame and speaker change to a log; frames
// and the echo are also timed as this side of the pseudo-terminal receives them.
std::optional<AnswerTiming> answer_timing(int turns, std::mt19937& rng);

// The title's passes, from one redraw of the banner to the next, over `duration`.
std::vector<double> title_pass_ms(PlayerSession& game, Millis duration);

// Presses `key` and counts the frames the terminal receives until `text` shows: at the
// instructions, the frames of the growing answer-method window.
std::optional<int> frames_until(PlayerSession& game, std::string_view key, std::string_view text);

}  // namespace oq::bench
