// Screenshot pixels against the picture, and cells matched against the font's glyphs.
#include "screen_reading.hpp"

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
    const int row = console::window::shown_rows(p, y, 1).first;
    return shot.at(p.area.x + x * p.scale, p.area.y + row);
}

// Every glyph's rows to its character; plain ASCII first where glyphs look alike.
const std::map<pixels::Glyph, std::uint8_t>& glyph_characters() {
    static const std::map<pixels::Glyph, std::uint8_t> table = [] {
        std::map<pixels::Glyph, std::uint8_t> t;
        for (int c = 32; c < 127; ++c) t.emplace(pixels::glyph(static_cast<std::uint8_t>(c)), c);
        for (int c = 0; c < 256; ++c) t.emplace(pixels::glyph(static_cast<std::uint8_t>(c)), c);
        return t;
    }();
    return table;
}

std::string describe(const Rgb& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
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
            const int px = x - placement.area.x, py = y - placement.area.y;
            const bool inside =
                px >= 0 && py >= 0 && px < placement.area.width && py < placement.area.height;
            const Rgb& want =
                inside ? console::kVgaPalette[indices[console::window::source_row(placement, py) *
                                                          pixels::kPictureWidth +
                                                      px / placement.scale]]
                       : border;
            if (shot.at(x, y) == want) continue;
            if (wrong++ == 0) {
                first = "window pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                        describe(shot.at(x, y)) + ", not " + describe(want);
            }
        }
    }
    if (shot.width == 0) return ::testing::AssertionFailure() << "no screenshot";
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ; the first: " << first;
}

std::string text_at(const Screenshot& shot, const Placement& placement, int x, int y, int length) {
    std::string text;
    for (int column = x; column < x + length; ++column) {
        const int left = (column - 1) * pixels::kCellWidth, top = (y - 1) * pixels::kCellHeight;
        const Rgb& ink = shown(shot, placement, left, top);
        pixels::Glyph mask{};
        bool two_colours = true;
        std::optional<Rgb> other;
        for (int r = 0; r < pixels::kCellHeight; ++r) {
            for (int c = 0; c < pixels::kCellWidth; ++c) {
                const Rgb& p = shown(shot, placement, left + c, top + r);
                if (p == ink) {
                    mask[r] |= static_cast<std::uint16_t>(1u << (pixels::kCellWidth - 1 - c));
                } else if (!other) {
                    other = p;
                } else if (!(p == *other)) {
                    two_colours = false;
                }
            }
        }
        if (!other) {
            text += ' ';
            continue;
        }
        pixels::Glyph inverse{};
        for (int r = 0; r < pixels::kCellHeight; ++r) {
            inverse[r] = static_cast<std::uint16_t>(~mask[r] & ((1u << pixels::kCellWidth) - 1));
        }
        const auto& glyphs = glyph_characters();
        const auto found = two_colours ? glyphs.find(mask) : glyphs.end();
        const auto found_inverse = two_colours ? glyphs.find(inverse) : glyphs.end();
        // The top-left pixel may be ink or paper: the glyph is whichever reading the font has.
        if (found_inverse != glyphs.end()) {
            text += static_cast<char>(found_inverse->second);
        } else if (found != glyphs.end()) {
            text += static_cast<char>(found->second);
        } else {
            text += '?';
        }
    }
    return text;
}

}  // namespace oq::testing
