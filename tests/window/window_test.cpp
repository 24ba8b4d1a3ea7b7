// The desktop window as a player meets it, on an X server (Xvfb when no display is set): its
// pixels are the renderer's at every whole scale and both aspects, keys typed through the server
// play the game in a window that carries the game's icon, the close button ends a game with 255,
// and a finished game's window waits for a key.
#include <gtest/gtest.h>

#include <string>

#include "console/pixels/frame_renderer.hpp"
#include "console/window/picture_placement.hpp"
#include "console/window/window_icon.hpp"
#include "screen_reading.hpp"
#include "window_scenes.hpp"
#include "x_session.hpp"

namespace oq::testing {
namespace {

using console::window::Aspect;
using console::window::Placement;
using console::window::Size;

// Where a failing test leaves the window's screenshot: named after the test, in the working
// directory.
std::string failed_screenshot_name() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) c = c == '/' ? '-' : c;
    return name + ".ppm";
}

struct PictureCase {
    std::string scene;
    int scale;
    Aspect aspect = Aspect::square;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.scene << " at scale " << c.scale << (c.aspect == Aspect::square ? "" : ", 4:3");
}

class WindowPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(WindowPicture, EqualsTheRenderersPictureOfTheSameFrame) {
    const PictureCase& c = GetParam();
    const auto frame = scene_frame(c.scene);
    ASSERT_TRUE(frame);
    console::pixels::FrameRenderer renderer;
    renderer.render(*frame);

    std::vector<std::string> argv{WINDOW_PROBE_PATH, c.scene};
    if (c.aspect == Aspect::four_by_three) argv.push_back("4:3");
    WindowSession window(argv);
    ASSERT_TRUE(window.wait_for_window());
    // A window an odd size larger than the picture and its band, so centring is tested too.
    const Size size{(console::window::kPictureWidth + 17) * c.scale,
                    console::window::shown_height(c.aspect, c.scale) + 21};
    const Placement placement = console::window::place_picture(size, c.aspect);
    ASSERT_EQ(placement.scale, c.scale);
    EXPECT_TRUE(window.wait_until([&] {
        const Screenshot shot = window.screenshot();
        // SDL may still be settling its new window's size: asked again until it holds.
        if (shot.width != size.width || shot.height != size.height) {
            window.resize(size.width, size.height);
            return false;
        }
        return bool(shows_picture(shot, renderer, placement));
    })) << shows_picture(window.screenshot(), renderer, placement).message()
        << (window.screenshot().save(failed_screenshot_name()) ? "; saved as " : "; not saved as ")
        << failed_screenshot_name();
    // The probe is ended by the session (the close button is the real program's test, below):
    // Xlib may report an error from a window closing under a request in flight, which is no
    // concern of the picture.
}

INSTANTIATE_TEST_SUITE_P(Scenes, WindowPicture,
                         ::testing::Values(PictureCase{"title", 1}, PictureCase{"title", 2},
                                           PictureCase{"question", 1}, PictureCase{"question", 2},
                                           PictureCase{"order_mono", 1},
                                           PictureCase{"order_mono", 2},
                                           PictureCase{"question", 1, Aspect::four_by_three}));

// The game from its title to the first question's verdict, keys typed through the X server.
void play_to_first_verdict(WindowSession& window) {
    ASSERT_TRUE(window.wait_for_window());
    ASSERT_TRUE(window.wait_until([&] { return shows_text(window, "Ombrex"); }));
    const std::pair<const char*, const char*> steps[] = {
        {"space", "Welcome aboard"},              // the title
        {"space", "CHOOSE THE ANSWER METHOD"},    // the instructions
        {"1", "More volumes"},                    // the answer method
        {"space", "Your question:"},              // the order page
        {"1", "< Press any key to continue. >"},  // the first question
    };
    std::string here = "Ombrex";
    for (const auto& [key, next_screen] : steps) {
        ASSERT_TRUE(press_for(window, key, here, next_screen));
        here = next_screen;
    }
}

TEST(WindowGame, KeysTypedThroughTheServerPlayToAQuestionAndAnswerIt) {
    WindowSession window({ORBITALQUIZ_PATH, "--window", "--color", "--no-sound"});
    play_to_first_verdict(window);
    EXPECT_EQ(window.title(), "OrbitalQuiz");
    // Its icon is the menu entry's, pixel for pixel.
    const std::vector<std::uint32_t> icon = window.icon();
    ASSERT_EQ(icon.size(), 2u + 48 * 48);
    EXPECT_EQ(icon[0], 48u);
    EXPECT_EQ(icon[1], 48u);
    for (std::size_t i = 0; i < 48 * 48; ++i) {
        const std::uint8_t* rgba = &console::window::kWindowIconRgba[i * 4];
        const std::uint32_t argb = std::uint32_t{rgba[3]} << 24 | std::uint32_t{rgba[0]} << 16 |
                                   std::uint32_t{rgba[1]} << 8 | rgba[2];
        ASSERT_EQ(icon[2 + i], argb) << "pixel " << i % 48 << "," << i / 48;
    }
}

TEST(WindowGame, TheCloseButtonDuringAGameEndsItWith255) {
    WindowSession window({ORBITALQUIZ_PATH, "--window", "--color", "--no-sound"});
    ASSERT_TRUE(window.wait_for_window());
    ASSERT_TRUE(window.wait_until([&] { return shows_text(window, "Ombrex"); }));
    window.request_close();
    EXPECT_EQ(window.wait_for_exit(), 255);
}

TEST(WindowGame, AfterTheEndTheWindowKeepsTheLastScreenUntilAKey) {
    WindowSession window({ORBITALQUIZ_PATH, "--window", "--color", "--no-sound"});
    play_to_first_verdict(window);
    window.press("ctrl+c");  // Ctrl-Break ends the game with 255
    ASSERT_TRUE(window.wait_until(
        [&] { return window.title() == "OrbitalQuiz - press any key to close"; }));
    EXPECT_FALSE(window.wait_for_exit(500ms)) << "the window closed by itself";
    EXPECT_TRUE(shows_text(window, "< Press any key to continue. >"));
    window.press("space");
    EXPECT_EQ(window.wait_for_exit(), 255);
}

}  // namespace
}  // namespace oq::testing
