// The window's pure parts: where the picture goes at each window size and aspect, the
// nearest-neighbour copy into window memory, and what each key press means.
#include <gtest/gtest.h>

#include <vector>

#include "console/named_keys.hpp"
#include "console/window/display_probe.hpp"
#include "console/window/picture_placement.hpp"
#include "console/window/scaled_copy.hpp"
#include "console/window/sdl_keys.hpp"

namespace oq::console::window {
namespace {

// Checks the window code's pure functions against worked tables and against each other, with no
// window opened. Placement comes first: place_picture gives the scale and rectangle that the row,
// copy and band tests then build on. Those tests run on CopyFixture, which stands in for window
// memory with a marker value, so a pixel that was missed or wrongly written can be told from a
// copied one. Socket names, first window sizes and key mappings are compared with tables of
// expected results.
struct PlaceCase {
    Size window;
    Aspect aspect;
    Placement expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlaceCase; without it a failing case prints as raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.window.width << "x" << c.window.height
        << (c.aspect == Aspect::square ? " square" : " 4:3");
}

class PlacePicture : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlacePicture, TakesTheLargestWholeScaleCentred) {
    EXPECT_EQ(place_picture(GetParam().window, GetParam().aspect), GetParam().expected);
}

// At scale s the picture is 720s wide, and 400s high when square or 540s at 4:3. So 2560x1440 at
// 4:3 stops at scale 2, since scale 3 would need 1620 rows, and the margins are (2560-1440)/2 =
// 560 and (1440-1080)/2 = 180.
INSTANTIATE_TEST_SUITE_P(
    Windows, PlacePicture,
    ::testing::Values(
        // A new window: the picture and an 8-pixel band.
        PlaceCase{{736, 416}, Aspect::square, {1, {8, 8, 720, 400}}},
        // One pixel short of scale 2; an odd margin keeps its extra pixel right and below.
        PlaceCase{{1439, 1000}, Aspect::square, {1, {359, 300, 720, 400}}},
        PlaceCase{{1474, 821}, Aspect::square, {2, {17, 10, 1440, 800}}},
        // Fullscreen on a 1920x1080 desktop: the height decides.
        PlaceCase{{1920, 1080}, Aspect::square, {2, {240, 140, 1440, 800}}},
        PlaceCase{{1920, 1080}, Aspect::four_by_three, {2, {240, 0, 1440, 1080}}},
        PlaceCase{{2560, 1440}, Aspect::four_by_three, {2, {560, 180, 1440, 1080}}},
        PlaceCase{{3840, 2160}, Aspect::square, {5, {120, 80, 3600, 2000}}},
        // Smaller than the picture (a tiny screen): its middle at scale 1.
        PlaceCase{{700, 300}, Aspect::square, {1, {-10, -50, 720, 400}}}));

// Where an X display's name leads, as Xlib goes there; a name that is none leads nowhere.
TEST(DisplaySockets, FollowTheDisplayNamesAsXlibDoes) {
    using K = DisplaySocket::Kind;
    const std::string local = "/tmp/.X11-unix/X3";
    // The lists are compared in order, so they also fix which socket is tried before which. A TCP
    // port is 6000 plus the display number, so :10 gives 6010, and a screen suffix such as .1
    // changes nothing.
    const struct {
        const char* name;
        std::vector<DisplaySocket> sockets;
    } cases[] = {
        {":3", {{K::unix_abstract, local}, {K::unix_path, local}, {K::tcp, "localhost", 6003}}},
        {":3.1", {{K::unix_abstract, local}, {K::unix_path, local}, {K::tcp, "localhost", 6003}}},
        {"unix:3", {{K::unix_abstract, local}, {K::unix_path, local}}},
        {"localhost:10.0", {{K::tcp, "localhost", 6010}}},
        {"tcp/example.org:0", {{K::tcp, "example.org", 6000}}},
        {"/private/tmp/launch-x/org.xquartz:0",
         {{K::unix_path, "/private/tmp/launch-x/org.xquartz"}}},
        {"", {}},
        {"bogus", {}},
        {":", {}},
        {":x", {}},
        {":-1", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(x_display_sockets(c.name), c.sockets) << c.name;
    // A relative Wayland name is joined to the runtime directory, an absolute one stands by
    // itself, and a relative one without a directory gives no socket.
    EXPECT_EQ(wayland_display_socket("wayland-1", "/run/user/7"),
              (DisplaySocket{K::unix_path, "/run/user/7/wayland-1"}));
    EXPECT_EQ(wayland_display_socket("/run/w", nullptr), (DisplaySocket{K::unix_path, "/run/w"}));
    EXPECT_EQ(wayland_display_socket("wayland-1", nullptr), std::nullopt);
}

TEST(FirstWindowSize, IsThePictureAndItsBandAtTheLargestScaleTheDesktopHolds) {
    // The band grows with the scale: 1600x1200 holds twice 736x416, which is 1472x832. At 4:3
    // scale 1 needs 540+16 = 556 rows and scale 2 needs 1112, too many for 1080. A desktop too
    // small even for scale 1 still gets the scale 1 size.
    EXPECT_EQ(first_window_size({1280, 1024}, Aspect::square), (Size{736, 416}));
    EXPECT_EQ(first_window_size({1600, 1200}, Aspect::square), (Size{1472, 832}));
    EXPECT_EQ(first_window_size({1920, 1080}, Aspect::four_by_three), (Size{736, 556}));
    EXPECT_EQ(first_window_size({640, 480}, Aspect::square), (Size{736, 416}));
}

// Every shown row belongs to exactly one picture row, in order, and shows that row.
TEST(ShownRows, CoverTheShownHeightOnceWithWholeRepeatedRows) {
    for (const Aspect aspect : {Aspect::square, Aspect::four_by_three}) {
        for (const int scale : {1, 2, 3}) {
            // The width is exactly `scale` pictures and 2000 rows exceed the tallest case (1620 at
            // 4:3, scale 3), so the width alone decides and the placement has the loop's scale.
            const Placement p = place_picture({kPictureWidth * scale, 2000}, aspect);
            int next = 0;
            for (int y = 0; y < kPictureHeight; ++y) {
                const RowSpan rows = shown_rows(p, y, 1);
                // `next` is the first shown row not yet claimed. Equality rules out both a gap and
                // an overlap, which matters at 4:3, where 400 picture rows fill 540 and cannot all
                // be repeated equally often.
                ASSERT_EQ(rows.first, next) << "row " << y << ", scale " << scale;
                ASSERT_GE(rows.count, 1);
                for (int t = rows.first; t < rows.first + rows.count; ++t) {
                    // source_row must be the inverse of shown_rows; the copy tests below rely on
                    // it to find the source of a window pixel.
                    ASSERT_EQ(source_row(p, t), y);
                }
                next += rows.count;
            }
            EXPECT_EQ(next, p.area.height);
        }
    }
}

// A picture whose every pixel has its own pattern of indices, copied into a window buffer.
struct CopyFixture {
    std::vector<std::uint8_t> picture = std::vector<std::uint8_t>(kPictureWidth * kPictureHeight);
    MappedPalette colours{};
    std::vector<std::uint32_t> window;
    PixelTarget target;

    // 0xDEAD marks a window pixel that nothing has written; no palette entry set below has that
    // value.
    explicit CopyFixture(Size size) : window(size.width * size.height, 0xDEAD) {
        for (int i = 0; i < static_cast<int>(picture.size()); ++i) {
            // The index is (row + column) % 16, so direct neighbours always differ and a copy that
            // is off by one row or column shows up.
            picture[i] = static_cast<std::uint8_t>((i / kPictureWidth + i % kPictureWidth) % 16);
        }
        for (int i = 0; i < 16; ++i) colours[i] = 0x100 + i;
        // The target points into `window`, so that vector must not be resized afterwards. The
        // pitch counts pixels, not bytes, as at() uses it.
        target = {window.data(), size.width, size};
    }
    std::uint32_t at(int x, int y) const { return window[y * target.pitch + x]; }
};

TEST(CopyScaled, WritesExactlyTheScaledRectangleEachPixelFromItsSource) {
    for (const Aspect aspect : {Aspect::square, Aspect::four_by_three}) {
        // 1500x1100 gives scale 2 for both aspects (1440x800 and 1440x1080), which is where the
        // factors of 2 below come from.
        CopyFixture f({1500, 1100});
        const Placement p = place_picture(f.target.size, aspect);
        const pixels::PixelRect cell{9 * 3, 16 * 2, 18, 16};  // two cells of row 3
        const WindowRect written = copy_scaled(f.picture, cell, p, f.colours, f.target);
        EXPECT_EQ(written.x, p.area.x + 27 * 2);
        EXPECT_EQ(written.width, 36);
        for (int y = 0; y < 1100; ++y) {
            for (int x = 0; x < 1500; ++x) {
                const bool inside = x >= written.x && x < written.x + written.width &&
                                    y >= written.y && y < written.y + written.height;
                // Outside the returned rectangle every pixel must keep its marker, so the returned
                // rectangle may not be smaller than what was written.
                if (!inside) {
                    ASSERT_EQ(f.at(x, y), 0xDEADu) << x << "," << y;
                    continue;
                }
                // Columns are undone by dividing by the scale, but rows go through source_row,
                // because at 4:3 they are not repeated evenly.
                const int sx = (x - p.area.x) / 2, sy = source_row(p, y - p.area.y);
                // The rows shown must come from the requested cell, picture rows 32 to 47, and not
                // from its neighbours.
                ASSERT_GE(sy, cell.y);
                ASSERT_LT(sy, cell.y + cell.height);
                ASSERT_EQ(f.at(x, y), f.colours[f.picture[sy * kPictureWidth + sx]]);
            }
        }
    }
}

TEST(CopyScaled, StaysInsideAWindowSmallerThanThePicture) {
    CopyFixture f({700, 300});
    const Placement p = place_picture(f.target.size, Aspect::square);
    const WindowRect written =
        copy_scaled(f.picture, {0, 0, kPictureWidth, kPictureHeight}, p, f.colours, f.target);
    // The placement starts at -10,-50, so the result is clipped to the window rather than reported
    // as the full 720x400.
    EXPECT_EQ(written, (WindowRect{0, 0, 700, 300}));
    // Window pixel 0,0 shows picture column 10 of row 50, whose index is (50+10) % 16 = 12 and
    // whose colour is therefore 0x10C.
    EXPECT_EQ(f.at(0, 0), f.colours[f.picture[50 * kPictureWidth + 10]]);
    // A cell entirely outside the window writes nothing.
    EXPECT_EQ(copy_scaled(f.picture, {0, 0, 9, 16}, p, f.colours, f.target), WindowRect{});
}

TEST(BandsAround, CoverTheWindowOutsideThePictureOnce) {
    // The sizes cover an even band, uneven margins at scale 2, no band at all, and a window
    // smaller than the picture.
    for (const Size size : {Size{736, 416}, Size{1474, 821}, Size{720, 400}, Size{700, 300}}) {
        CopyFixture f(size);
        const Placement p = place_picture(size, Aspect::square);
        for (const WindowRect& band : bands_around(size, p)) {
            for (int y = band.y; y < band.y + band.height; ++y) {
                for (int x = band.x; x < band.x + band.width; ++x) {
                    // Counting up instead of painting exposes overlaps: a pixel covered once
                    // becomes 0xDEAE, one covered twice 0xDEAF.
                    ++f.window[y * size.width + x];
                }
            }
        }
        copy_scaled(f.picture, {0, 0, kPictureWidth, kPictureHeight}, p, f.colours, f.target);
        for (int i = 0; i < size.width * size.height; ++i) {
            // A pixel must be either band, counted once, or picture, 0x100 to 0x10F. One still at
            // 0xDEAD was reached by neither.
            ASSERT_TRUE(f.window[i] == 0xDEAD + 1 || (f.window[i] >= 0x100 && f.window[i] < 0x110))
                << "pixel " << i % size.width << "," << i / size.width << " of " << size.width
                << "x" << size.height;
        }
    }
}

struct KeyCase {
    SDL_Keycode key;
    std::uint16_t modifiers;
    KeyCommand expected;
};

TEST(KeyCommand, MapsNamedKeysBreakAndFullscreenAndLeavesCharactersToTextInput) {
    using Kind = KeyCommand::Kind;
    // A default KeyCommand means that the press itself does nothing.
    const KeyCommand none{}, interrupt{Kind::interrupt, {}},
        fullscreen{Kind::toggle_fullscreen, {}};
    auto key = [](Key k) { return KeyCommand{Kind::key, k}; };
    // Several keys appear twice because the modifiers decide: Return is Enter alone but fullscreen
    // with Alt, and Pause interrupts only with Ctrl. Left and right modifiers are both used, so
    // neither side may be singled out.
    const KeyCase cases[] = {
        {SDLK_RETURN, KMOD_NONE, key(keys::enter)},
        {SDLK_KP_ENTER, KMOD_NUM, key(keys::enter)},
        {SDLK_ESCAPE, KMOD_NONE, key(keys::esc)},
        {SDLK_BACKSPACE, KMOD_NONE, key(Key::character(keys::kBackspace))},
        {SDLK_UP, KMOD_NONE, key(keys::up)},
        {SDLK_DELETE, KMOD_NONE, key(keys::del)},
        {SDLK_F1, KMOD_NONE, key(keys::function_key(1))},
        {SDLK_F10, KMOD_SHIFT, key(keys::function_key(10))},
        {SDLK_F12, KMOD_NONE, key(keys::function_key(12))},
        // The keypad moves with Num Lock off and types digits (text input) with it on.
        {SDLK_KP_8, KMOD_NONE, key(keys::up)},
        {SDLK_KP_8, KMOD_NUM, none},
        // Characters, shifted or not, come as text.
        {SDLK_a, KMOD_NONE, none},
        {SDLK_1, KMOD_LSHIFT, none},
        {SDLK_LSHIFT, KMOD_LSHIFT, none},
        {SDLK_c, KMOD_LCTRL, interrupt},
        {SDLK_PAUSE, KMOD_RCTRL, interrupt},
        {SDLK_PAUSE, KMOD_NONE, none},
        {SDLK_F11, KMOD_NONE, fullscreen},
        {SDLK_RETURN, KMOD_LALT, fullscreen},
        {SDLK_KP_ENTER, KMOD_RALT, fullscreen},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(key_command(c.key, c.modifiers), c.expected)
            << "key " << c.key << ", modifiers " << c.modifiers;
    }
}

TEST(NamedKeys, ThePagesKeyNamesGiveTheConsolesKeys) {
    struct Case {
        NamedKey named;
        std::string_view dom_name;  // as KeyboardEvent.key spells it, case and all
        Key key;
    };
    const Case cases[] = {
        {NamedKey::left, "ArrowLeft", keys::left},
        {NamedKey::page_down, "PageDown", keys::page_down},
        {NamedKey::f11, "F11", keys::function_key(11)},
        {NamedKey::escape, "Escape", keys::esc},
    };
    // Both lookups start from the same NamedKey, so the page's spelling and the console's key
    // cannot drift apart for these cases.
    for (const Case& c : cases) {
        EXPECT_EQ(dom_name(c.named), c.dom_name);
        EXPECT_EQ(console_key(c.named), c.key) << c.dom_name;
    }
}

}  // namespace
}  // namespace oq::console::window
