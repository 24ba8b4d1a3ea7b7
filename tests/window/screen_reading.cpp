// Screenshot pixels against the picture, and cells matched against the font's glyphs.
#include "screen_reading.hpp"

#include <cstdio>
#include <map>
#include <vector>

#include "console/pixels/font.hpp"

namespace oq::testing {
namespace {

using console::Rgb;
using console::window::Placement;
namespace pixels = console::pixels;

// The window pixel that shows picture pixel (x, y): the top-left one of its block.
const Rgb& shown(const Screenshot& shot, const Placement& p, int x, int y) {
    // Columns are a plain multiple of the scale, but rows are asked for, because at 4:3 a picture
    // row may be repeated more often than its neighbour.
    const int row = console::window::shown_rows(p, y, 1).first;
    return shot.at(p.area.x + x * p.scale, p.area.y + row);
}

// Every glyph's rows to its character; plain ASCII first where glyphs look alike.
const std::map<pixels::Glyph, std::uint8_t>& glyph_characters() {
    // Built on the first call and shared by later ones.
    static const std::map<pixels::Glyph, std::uint8_t> table = [] {
        std::map<pixels::Glyph, std::uint8_t> t;
        // emplace leaves an existing entry alone, so a shape entered here keeps its ASCII
        // character when the second loop meets it again.
        for (int c = 32; c < 127; ++c) t.emplace(pixels::glyph(static_cast<std::uint8_t>(c)), c);
        // The counter is an int because an eight-bit one would wrap from 255 to 0 and never end
        // the loop.
        for (int c = 0; c < 256; ++c) t.emplace(pixels::glyph(static_cast<std::uint8_t>(c)), c);
        return t;
    }();
    return table;
}

// With channels up to 255 the longest text is 13 characters and its terminator, which fits the
// buffer.
std::string describe(const Rgb& c) {
    char text[16];
    std::snprintf(text, sizeof text, "(%d,%d,%d)", c.r, c.g, c.b);
    return text;
}

}  // namespace

::testing::AssertionResult shows_picture(const Screenshot& shot,
                                         const pixels::FrameRenderer& picture,
                                         const Placement& placement) {
    const Rgb& border = console::kVgaPalette[picture.border()];
    const auto indices = picture.indices();
    int wrong = 0;
    std::string first;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            // Both are negative left of or above the picture, so they may index it only after the
            // inside test.
            const int px = x - placement.area.x, py = y - placement.area.y;
            const bool inside =
                px >= 0 && py >= 0 && px < placement.area.width && py < placement.area.height;
            // The division maps a block of window columns to one picture column: at scale 2, px 6
            // and 7 both read column 3.
            const Rgb& want =
                inside ? console::kVgaPalette[indices[console::window::source_row(placement, py) *
                                                          pixels::kPictureWidth +
                                                      px / placement.scale]]
                       : border;
            if (shot.at(x, y) == want) continue;
            // Only the first difference is described; the rest are just counted.
            if (wrong++ == 0) {
                first = "window pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                        describe(shot.at(x, y)) + ", not " + describe(want);
            }
        }
    }
    // An empty screenshot runs no comparison and leaves wrong at 0, so this must come before the
    // success check.
    if (shot.width == 0) return ::testing::AssertionFailure() << "no screenshot";
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ; the first: " << first;
}

std::string text_at(const Screenshot& shot, const Placement& placement, int x, int y, int length) {
    std::string text;
    for (int column = x; column < x + length; ++column) {
        // Cells count from 1 and pixels from 0: with 9x16 cells, column 3 of row 2 starts at pixel
        // (18,16).
        const int left = (column - 1) * pixels::kCellWidth, top = (y - 1) * pixels::kCellHeight;
        // The top-left pixel's colour is called ink for now; it may turn out to be the background.
        const Rgb& ink = shown(shot, placement, left, top);
        pixels::Glyph mask{};
        bool two_colours = true;
        std::optional<Rgb> other;
        for (int r = 0; r < pixels::kCellHeight; ++r) {
            for (int c = 0; c < pixels::kCellWidth; ++c) {
                const Rgb& p = shown(shot, placement, left + c, top + r);
                if (p == ink) {
                    // The leftmost pixel takes the highest bit, bit 8 in a nine-pixel cell. The
                    // order must match that of the font's glyph rows or no lookup succeeds.
                    mask[r] |= static_cast<std::uint16_t>(1u << (pixels::kCellWidth - 1 - c));
                } else if (!other) {
                    other = p;
                } else if (!(p == *other)) {
                    // A third colour rules out a glyph, and the cell then reads as '?'.
                    two_colours = false;
                }
            }
        }
        // A cell of a single colour reads as a space, whichever colour fills it.
        if (!other) {
            text += ' ';
            continue;
        }
        pixels::Glyph inverse{};
        for (int r = 0; r < pixels::kCellHeight; ++r) {
            // The complement also sets the bits above the cell's width; they are cut off so that
            // the row can equal a font row.
            inverse[r] = static_cast<std::uint16_t>(~mask[r] & ((1u << pixels::kCellWidth) - 1));
        }
        const auto& glyphs = glyph_characters();
        const auto found = two_colours ? glyphs.find(mask) : glyphs.end();
        const auto found_inverse = two_colours ? glyphs.find(inverse) : glyphs.end();
        // The top-left pixel may be ink or paper: the glyph is whichever reading the font has.
        if (found_inverse != glyphs.end()) {
            // The mask always contains the top-left pixel, so a glyph that leaves that corner
            // empty is found as the inverse. That reading wins if the font has both.
            text += static_cast<char>(found_inverse->second);
        } else if (found != glyphs.end()) {
            text += static_cast<char>(found->second);
        } else {
            text += '?';
        }
    }
    return text;
}

Placement placement_in(const Screenshot& shot, console::window::Aspect aspect) {
    return console::window::place_picture({shot.width, shot.height}, aspect);
}

std::string screen_text(const Screenshot& shot, console::window::Aspect aspect) {
    std::string text;
    const Placement p = placement_in(shot, aspect);
    for (int row = 1; row <= 25; ++row) text += text_at(shot, p, 1, row, 80) + "\n";
    return text;
}

// Rows are joined by newlines, so words that wrap onto the next row are not found.
bool shows_text(const WindowSession& window, const std::string& words) {
    return screen_text(window.screenshot()).find(words) != std::string::npos;
}

::testing::AssertionResult press_for(WindowSession& window, const std::string& key,
                                     const std::string& here, const std::string& next) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string before;
        // Two successive readings must agree. The first is compared with an empty string and so
        // never counts as still. The result of the wait is ignored, and the key is pressed even if
        // the screen kept changing.
        window.wait_until([&] {
            const std::string now = screen_text(window.screenshot());
            const bool still = now == before;
            before = now;
            return still;
        });
        window.press(key);
        if (window.wait_until([&] { return shows_text(window, next); }, 5s)) {
            return ::testing::AssertionSuccess();
        }
        // Once the old screen has gone, another press could answer a different prompt, so the
        // attempts end here.
        if (!shows_text(window, here)) break;
    }
    return ::testing::AssertionFailure() << "after " << key << ", no \"" << next << "\":\n"
                                         << screen_text(window.screenshot());
}

}  // namespace oq::testing
