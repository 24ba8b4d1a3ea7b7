// The block-letter banner of the title screen: ORBITALQUIZ in two groups of seven rows, and
// VOLUME I in three rows of half blocks.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace oq::game {

// One group of the banner. The rows are drawn with stand-ins that keep the art readable here:
// '#' full block, '^' upper half block, '_' lower half block, ' ' nothing.
template <std::size_t Rows>
struct Banner {
    int first_column;  // screen column of the rows' first character
    std::array<std::string_view, Rows> rows;
};

extern const Banner<7> kBannerOrbital;  // rows 4-10
extern const Banner<7> kBannerQuiz;     // rows 12-18
extern const Banner<3> kBannerVolume;   // rows 20-22

// One banner row as the screen line that draws it: spaces up to the first column, then the art
// in code page 437 glyphs.
std::string banner_line(int first_column, std::string_view art_row);

}  // namespace oq::game
