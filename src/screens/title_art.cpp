// The banner art of the title screen, and its translation into code page 437 glyphs.
#include "screens/title_art.hpp"

namespace oq::game {
namespace {

// Holds the title's letters as readable text and turns them into screen glyphs. Two groups are
// fixed art; volume_banner builds the third by joining the letters of a numeral to the word before
// it, row by row. The art keeps its '#', '_' and '^' marks until banner_line replaces them, one
// character for one, so widths and columns can be worked out on the plain text.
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

// The extern declaration in the header gives this constant and the one above external linkage; a
// namespace-scope const is otherwise local to its source file.
const Banner<7> kBannerQuiz{12, {
    "   #######      ###      ###   #########   ############",
    " ###     ###    ###      ###      ###               ###",
    "###       ###   ###      ###      ###             ###  ",
    "###       ###   ###      ###      ###           ###    ",
    "###    ## ###   ###      ###      ###         ###      ",
    " ###    ####     ###    ###       ###       ###        ",
    "   ####### ##      ######      #########   ############",
}};

// VOLUME, then the numeral's letters after a gap of three columns, one column between letters.
constexpr std::array<std::string_view, 3> kVolumeWord = {
    "##   ## _#^^#_ ##   ##  ## ##_ _## ##^^",
    " ## ##  ##  ## ##   ##  ## ## ^ ## ##^ ",
    "  ^#^   ^#__#^ ##__ ^#__#^ ##   ## ##__",
};
// A letter's three rows must be equally wide, or the letters after it would no longer line up.
constexpr std::array<std::string_view, 3> kLetterI = {"^#^", " # ", "_#_"};
constexpr std::array<std::string_view, 3> kLetterV = {"##   ##", " ## ## ", "  ^#^  "};
constexpr std::array<std::string_view, 3> kLetterX = {"^#_ _#^", "  ###  ", "_#^ ^#_"};
// clang-format on

Banner<3, std::string> volume_banner(std::string_view numeral) {
    // "VOLUME I" starts at column 19; a wider numeral moves the line left by half its extra width.
    constexpr int kOursFirstColumn = 19;
    // The word's 39 columns, two spaces, then one space and the three columns of a single I.
    constexpr std::size_t kOursWidth = 45;
    Banner<3, std::string> banner{kOursFirstColumn, {}};
    // The rows stay empty strings, which the title screen takes as nothing to write.
    if (numeral.empty()) return banner;
    for (std::size_t row = 0; row < 3; ++row) {
        std::string& line = banner.rows[row];
        line = std::string(kVolumeWord[row]) + "  ";
        for (const char letter : numeral) {
            const auto& art = letter == 'I' ? kLetterI : letter == 'V' ? kLetterV : kLetterX;
            line += ' ';
            line += art[row];
        }
    }
    // The narrowest numeral gives exactly 45 columns, so the unsigned subtraction cannot wrap.
    // "III" makes the row 53 wide and moves the start from column 19 to 15.
    banner.first_column -= static_cast<int>(banner.rows[0].size() - kOursWidth) / 2;
    return banner;
}

std::string banner_line(int first_column, std::string_view art_row) {
    // Columns count from 1, so column 19 needs 18 spaces; a first column below 1 would turn into a
    // huge length.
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
            default:
                line += ' ';
                break;
        }
    }
    return line;
}

}  // namespace oq::game
