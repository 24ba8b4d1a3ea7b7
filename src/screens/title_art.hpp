// The block-letter banner of the title screen: ORBITALQUIZ in two groups of seven rows, and the
// volume (VOLUME I to VOLUME X) in three rows of half blocks.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace oq::game {

// One group of the banner. The rows are drawn with stand-ins that keep the art readable here:
// '#' full block, '^' upper half block, '_' lower half block, ' ' nothing.
template <std::size_t Rows, typename Row = std::string_view>
struct Banner {
    int first_column;  // screen column of the rows' first character
    std::array<Row, Rows> rows;
};

extern const Banner<7> kBannerOrbital;  // rows 4-10
extern const Banner<7> kBannerQuiz;     // rows 12-18
// Rows 20-22: VOLUME and the numeral ("I" to "X") in the same letters, centred as ours; no rows
// for an empty numeral, a volume named otherwise.
Banner<3, std::string> volume_banner(std::string_view numeral);

// One banner row as the screen line that draws it: spaces up to the first column, then the art
// in code page 437 glyphs.
std::string banner_line(int first_column, std::string_view art_row);

}  // namespace oq::game
