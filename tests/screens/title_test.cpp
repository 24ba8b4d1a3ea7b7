// The animated title: when a key ends it, the prompt every 110th pass, the banner and its colours.
#include "screens/title.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_fixture.hpp"

namespace oq::game::screen_testing {
namespace {

using console::SpeakerEvent;

std::string trimmed_row(const Frame& frame, int y) {
    std::string row = frame_text(frame, 1, y, console::kScreenWidth);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

bool row_blank(const Frame& frame, int y) {
    return trimmed_row(frame, y).empty();
}

// The banner as a player sees it on rows 4-22.
const char* const kBannerPicture[] = {
    "                 ████  █████  █████  ██ ██████  ████  ██",
    "                ██  ██ ██  ██ ██  ██ ██   ██   ██  ██ ██",
    "                ██  ██ ██  ██ ██  ██ ██   ██   ██  ██ ██",
    "                ██  ██ █████  █████  ██   ██   ██████ ██",
    "                ██  ██ ██ ██  ██  ██ ██   ██   ██  ██ ██",
    "                ██  ██ ██  ██ ██  ██ ██   ██   ██  ██ ██",
    "                 ████  ██  ██ █████  ██   ██   ██  ██ ██████",
    "",
    "              ███████      ███      ███   █████████   ████████████",
    "            ███     ███    ███      ███      ███               ███",
    "           ███       ███   ███      ███      ███             ███",
    "           ███       ███   ███      ███      ███           ███",
    "           ███    ██ ███   ███      ███      ███         ███",
    "            ███    ████     ███    ███       ███       ███",
    "              ███████ ██      ██████      █████████   ████████████",
    "",
    "                  ██   ██ ▄█▀▀█▄ ██   ██  ██ ██▄ ▄██ ██▀▀   ▀█▀",
    "                   ██ ██  ██  ██ ██   ██  ██ ██ ▀ ██ ██▀     █",
    "                    ▀█▀   ▀█▄▄█▀ ██▄▄ ▀█▄▄█▀ ██   ██ ██▄▄   ▄█▄",
};

class TitleTest : public ScreenTest {};

TEST_F(TitleTest, OnePassDrawsTheWholeBannerInFourDifferentColours) {
    use_display(true, true);
    dev.keys().at(400, 'x');  // during the pause that ends the first pass
    ASSERT_EQ(run([&] { title_screen(game); }), 0);
    const Frame& shown = dev.screen();

    EXPECT_EQ(frame_text(shown, 26, 2, 28), "Ombrex Software Production's");
    EXPECT_EQ(shown.at(26, 2).attr, 0x0E);  // yellow on black
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(trimmed_row(shown, 4 + i), kBannerPicture[i])
            << "row " << 4 + i << "; the screen:\n"
            << frame_picture(shown);
    }

    // The four draws of the pass, oldest first: the border, then groups 1, 2 and 3.
    const auto& history = game.state.color_history;
    EXPECT_EQ(shown.border, history[4]);
    EXPECT_EQ(shown.at(18, 4).attr, history[3]);
    EXPECT_EQ(shown.at(15, 12).attr, history[2]);
    EXPECT_EQ(shown.at(19, 20).attr, history[1]);
    EXPECT_TRUE(shown.cursor.hidden());
    // Only the key click sounded: the prompt and its tone wait for pass 110.
    EXPECT_EQ(dev.speaker_frequencies(), (std::vector<int>{350, 0}));
    EXPECT_TRUE(row_blank(shown, 25));
}

TEST_F(TitleTest, AKeyWhileGroupOneIsDrawnLeavesBeforeGroupTwo) {
    use_display(true, true);
    dev.keys().at(0, 'x').at(0, 'y');  // both typed before the title is drawn
    ASSERT_EQ(run([&] {
                  title_screen(game);
                  // The click and the flush took both keys: nothing is left for the next screen.
                  EXPECT_FALSE(con.key_pressed());
              }),
              0);
    const Frame& shown = dev.screen();
    EXPECT_EQ(trimmed_row(shown, 4), kBannerPicture[0]);
    EXPECT_EQ(trimmed_row(shown, 10), kBannerPicture[6]);
    for (int y = 11; y <= 25; ++y) EXPECT_TRUE(row_blank(shown, y)) << "row " << y;
    // Two draws: the border and group 1; the start values 15, 15 moved down unused.
    EXPECT_EQ(game.state.color_history[3], 15);
    EXPECT_EQ(game.state.color_history[4], 15);
    EXPECT_EQ(game.state.last_key, 'y');
}

TEST_F(TitleTest, MonochromeKeepsTheBorderAndGreyButStillDrawsFourColours) {
    use_display(false, true);
    dev.keys().at(400, 'x');
    ASSERT_EQ(run([&] { title_screen(game); }), 0);
    const Frame& shown = dev.screen();
    EXPECT_EQ(shown.mode, console::TextMode::mono_80);
    ASSERT_EQ(dev.border_log().size(), 1u);
    EXPECT_EQ(dev.border_log().front().colour, 0);
    EXPECT_EQ(shown.at(26, 2).attr, 0x09);
    for (auto [x, y] : {std::pair{18, 4}, std::pair{15, 12}, std::pair{19, 20}})
        EXPECT_EQ(shown.at(x, y).attr, 0x07);

    // The same seed and the same key in colour leave the same colour history: four draws a pass
    // whatever the display, so the later random sequence does not depend on it.
    Session colour;
    colour.use_display(true, true);
    colour.dev.keys().at(400, 'x');
    ASSERT_EQ(colour.run([&] { title_screen(colour.game); }), 0);
    EXPECT_EQ(game.state.color_history, colour.game.state.color_history);
}

struct PromptCase {
    const char* name;
    bool sound_on;
    Millis key_at;
    bool prompt_shows;
    friend void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }
};

class TitlePromptTest : public ScreenTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(TitlePromptTest, ThePromptAndToneComeWithPass110) {
    const PromptCase& c = GetParam();
    use_display(true, c.sound_on);
    dev.keys().at(c.key_at, 'x');
    ASSERT_EQ(run([&] { title_screen(game); }), 0);
    const Frame& shown = dev.screen();

    if (!c.prompt_shows) {
        EXPECT_TRUE(row_blank(shown, 25));
        EXPECT_EQ(dev.speaker_frequencies(), (std::vector<int>{350, 0}));
        return;
    }
    EXPECT_EQ(frame_text(shown, 32, 25, 18), "< Press any key. >");
    EXPECT_EQ(shown.at(32, 25).attr, 0x8F);  // white on black, blinking
    EXPECT_TRUE(row_blank(shown, 24));
    const auto& log = dev.speaker_log();
    if (!c.sound_on) {
        // The 99 ms still pass, and the speaker is only ever told to be silent.
        EXPECT_EQ(dev.speaker_frequencies(), std::vector<int>{0});
        return;
    }
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].freq_hz, 400);
    // Pass 110 ends after 109 passes of 800 ms (and the moments the key tests take).
    EXPECT_GE(log[0].at, 109 * 800);
    EXPECT_LT(log[0].at, 109 * 808);
    EXPECT_EQ(log[1], (SpeakerEvent{log[0].at + 99, 0}));
    EXPECT_EQ(log[2].freq_hz, 350);  // the click as the title ends
}

INSTANTIATE_TEST_SUITE_P(Passes, TitlePromptTest,
                         ::testing::Values(PromptCase{"before_pass_110", true, 85'000, false},
                                           PromptCase{"after_pass_110", true, 95'000, true},
                                           PromptCase{"after_pass_110_silent", false, 95'000,
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace oq::game::screen_testing
