// The tone figures of the answer prompt, built once from their formulas.
#include "engine/tone_figures.hpp"

namespace oq::game {

const ToneFigure& rejection_sweep() {
    static const ToneFigure figure = [] {
        ToneFigure steps;
        for (int i = 500; i >= 10; --i) steps.push_back({2 * i, 0});
        return steps;
    }();
    return figure;
}

const ToneFigure& right_answer_figure() {
    static const ToneFigure figure = [] {
        ToneFigure steps;
        for (int k = 5; k <= 15; ++k) steps.push_back({k * k * k / 3, k});
        return steps;
    }();
    return figure;
}

const ToneFigure& wrong_answer_figure() {
    static const ToneFigure figure = [] {
        ToneFigure steps;
        for (int i = 25; i >= 1; --i) {
            for (int j = 20; j >= 1; --j) steps.push_back({i * j, j / 3});
        }
        return steps;
    }();
    return figure;
}

void play_figure(Game& game, const ToneFigure& figure) {
    if (game.state.sound_on) {
        for (const ToneStep& step : figure) {
            // The speaker ignores frequencies of 18 Hz and below: the tone before goes on.
            game.con.tone(step.freq_hz);
            if (step.pause_ms > 0) game.con.delay(step.pause_ms);
        }
    }
    game.con.silence();
}

}  // namespace oq::game
