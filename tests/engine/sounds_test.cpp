// What the player hears during a turn: the key click, the rejection sweep and the tone figures
// for right and wrong answers, and nothing at all with sound off.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/turn.hpp"
#include "screens/question_screen.hpp"
#include "support/game_session.hpp"

namespace oq::game::testing {
namespace {

using console::SpeakerEvent;

constexpr int kClickHz = 350;

std::vector<int> rejection_sweep_hz() {
    std::vector<int> hz;
    for (int i = 500; i >= 10; --i) hz.push_back(2 * i);
    return hz;
}

std::vector<int> right_figure_hz() {
    return {41, 72, 114, 170, 243, 333, 443, 576, 732, 914, 1125};
}

// i*j for i = 25..1 and j = 20..1; the speaker ignores 18 Hz and below.
std::vector<int> wrong_figure_hz() {
    std::vector<int> hz;
    for (int i = 25; i >= 1; --i) {
        for (int j = 20; j >= 1; --j) {
            if (i * j > 18) hz.push_back(i * j);
        }
    }
    return hz;
}

std::vector<int> concat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Plays one turn with the given keys and gives the speaker events of take_answer.
std::vector<SpeakerEvent> turn_sounds(bool sound_on, const std::vector<char>& keys) {
    GameHarness h;
    h.game.state.sound_on = sound_on;
    fill_bank(h.game.bank, {.line1 = "Which one"});
    std::size_t first = 0;
    h.run([&] {
        draw_question_screen(h.game);
        next_question(h.game);
        for (char key : keys) {
            const char resolved = key == 'R'   ? h.key_for(Move::right)
                                  : key == 'W' ? h.key_for(Move::wrong)
                                               : key;
            h.dev.keys().after_wait(100, resolved);
        }
        first = h.dev.speaker_log().size();
        take_answer(h.game);
    });
    const auto& log = h.dev.speaker_log();
    return {log.begin() + static_cast<std::ptrdiff_t>(first), log.end()};
}

std::vector<int> frequencies(const std::vector<SpeakerEvent>& events) {
    std::vector<int> hz;
    for (const auto& e : events) hz.push_back(e.freq_hz);
    return hz;
}

// 'R' and 'W' stand for the right and a wrong answer; ' ' dismisses the result.
TEST(Sounds, RightAnswerClickRisingFigureClick) {
    const auto events = turn_sounds(true, {'R', ' '});
    EXPECT_EQ(frequencies(events), concat({{kClickHz, 0}, right_figure_hz(), {0}, {kClickHz, 0}}));
    // The click sounds 40 ms and is followed by 50 ms of silence; figure step k is held k ms.
    EXPECT_EQ(events[1].at - events[0].at, 40);
    EXPECT_EQ(events[2].at - events[1].at, 50);
    for (int k = 5; k <= 15; ++k) {
        EXPECT_EQ(events[k - 5 + 3].at - events[k - 5 + 2].at, k) << "step k=" << k;
    }
    EXPECT_EQ(events[13].at - events[2].at, 110);
}

TEST(Sounds, WrongAnswerFallingFigureOf1575Ms) {
    const auto events = turn_sounds(true, {'W', ' '});
    EXPECT_EQ(frequencies(events), concat({{kClickHz, 0}, wrong_figure_hz(), {0}, {kClickHz, 0}}));
    const auto silence_after_figure = events.end() - 3;
    EXPECT_EQ(silence_after_figure->at - events[2].at, 1575);
}

TEST(Sounds, ARejectedKeySweepsDownWithoutClick) {
    const auto events = turn_sounds(true, {'x', 'R', ' '});
    const auto hz = frequencies(events);
    const auto sweep = concat({rejection_sweep_hz(), {0}});
    ASSERT_GE(hz.size(), sweep.size());
    EXPECT_EQ(std::vector<int>(hz.begin(), hz.begin() + static_cast<std::ptrdiff_t>(sweep.size())),
              sweep);
    EXPECT_EQ(rejection_sweep_hz().size(), 491u);
    EXPECT_EQ(hz[sweep.size()], kClickHz);  // then the right answer's click
}

TEST(Sounds, NothingButSilenceWithSoundOff) {
    for (const std::vector<char>& keys :
         {std::vector<char>{'x', 'R', ' '}, std::vector<char>{'W', ' '}}) {
        const auto hz = frequencies(turn_sounds(false, keys));
        EXPECT_TRUE(std::all_of(hz.begin(), hz.end(), [](int f) { return f == 0; }));
        EXPECT_FALSE(hz.empty());  // each sound is still followed by silence
    }
}

}  // namespace
}  // namespace oq::game::testing
