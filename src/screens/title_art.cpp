// The banner art of the title screen, and its translation into code page 437 glyphs.
#include "screens/title_art.hpp"

namespace oq::game {
namespace {

// Code page 437 numbers above 127 may become negative where char is signed; the byte itself is
// kept, so convert through unsigned char before using one as a number.
constexpr char kFullBlock = static_cast<char>(219);
constexpr char kLowerHalf = static_cast<char>(220);
constexpr char kUpperHalf = static_cast<char>(223);

}  // namespace

// clang-format off
const Banner<7> kBannerOrbital{17, {
    " ####  #####  #####  ## ######  ####  ##    ",
    "##  ## ##  ## ##  ## ##   ##   ##  ## ##    ",
    "##  ## ##  ## ##  ## ##   ##   ##  ## ##    ",
    "##  ## #####  #####  ##   ##   ###### ##    ",
    "##  ## ## ##  ##  ## ##   ##   ##  ## ##    ",
    "##  ## ##  ## ##  ## ##   ##   ##  ## ##    ",
    " ####  ##  ## #####  ##   ##   ##  ## ######",
}};

// Every row is padded to the same 55 characters; from column 12 the group ends in column 66,
// inside the 80-column screen.
const Banner<7> kBannerQuiz{12, {
    "   #######      ###      ###   #########   ############",
    " ###     ###    ###      ###      ###               ###",
    "###       ###   ###      ###      ###             ###  ",
    "###       ###   ###      ###      ###           ###    ",
    "###    ## ###   ###      ###      ###         ###      ",
    " ###    ####     ###    ###       ###       ###        ",
    "   ####### ##      ######      #########   ############",
}};

const Banner<3> kBannerVolume{19, {
    "##   ## _#^^#_ ##   ##  ## ##_ _## ##^^   ^#^",
    " ## ##  ##  ## ##   ##  ## ## ^ ## ##^     # ",
    "  ^#^   ^#__#^ ##__ ^#__#^ ##   ## ##__   _#_",
}};
// clang-format on

std::string banner_line(int first_column, std::string_view art_row) {
    // Columns count from 1, so first column 17 needs 16 spaces. The column must be at least 1: a 0
    // would turn into a huge unsigned length and the string constructor would throw.
    std::string line(static_cast<std::size_t>(first_column - 1), ' ');
    for (char c : art_row) {
        switch (c) {
            case '#':
                line += kFullBlock;
                break;
            case '_':
                line += kLowerHalf;
                break;
            case '^':
                line += kUpperHalf;
                break;
            // Any other character also becomes one space, so each art character still fills one
            // cell.
            default:
                line += ' ';
                break;
        }
    }
    return line;
}

}  // namespace oq::game
