// The answer prompt's sounds: the falling sweep for a rejected key and the figures for a right and
// a wrong answer, as lists of steps.
#pragma once

#include <vector>

#include "engine/game_state.hpp"

namespace oq::game {

struct ToneStep {
    int freq_hz;
    int pause_ms;  // 0: the next step follows at once
};

using ToneFigure = std::vector<ToneStep>;

// 1000 Hz falling to 20 Hz in 491 steps of 2 Hz, without pauses.
const ToneFigure& rejection_sweep();
// Eleven rising steps of k*k*k/3 Hz held k ms each, k = 5..15.
const ToneFigure& right_answer_figure();
// 25 falling runs of i*j Hz, j = 20 down to 1, each step held j/3 ms: 1575 ms in all.
const ToneFigure& wrong_answer_figure();

// Plays a figure when sound is on; the speaker is silenced afterwards either way.
void play_figure(Game& game, const ToneFigure& figure);

}  // namespace oq::game
