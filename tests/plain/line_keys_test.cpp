// Lines to keys: each line stands for its first character, whatever else it holds, and a line
// of any length or split over any reads is one key.
#include "console/plain/line_keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.hpp"

namespace oq::console::plain {
namespace {

using ansi::InputCharset;

// The line is a std::string so that it can hold a NUL byte and be counted by size. The charset
// matters for bytes above 127: C3 A9 in UTF-8 and E9 in Latin-1 must both give character 130.
struct LineCase {
    const char* name;
    std::string line;
    InputCharset charset;
    Key key;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyOfLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(KeyOfLine, IsTheLinesFirstCharacter) {
    const LineCase& c = GetParam();
    // The length travels with the pointer, which keeps an empty line (Enter) apart from a line of
    // one NUL byte (character 0).
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.line.data());
    const Key key = key_of_line({bytes, c.line.size()}, c.charset);
    EXPECT_EQ(key.code, c.key.code);
    EXPECT_EQ(key.extended, c.key.extended);
}

constexpr Key kUnmapped = Key::character(kUnmappedCharacter);

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyOfLine,
    ::testing::Values(
        LineCase{"empty line is Enter", "", InputCharset::utf8, keys::enter},
        LineCase{"a carriage return is Enter", "\r", InputCharset::utf8, keys::enter},
        LineCase{"a digit", "2", InputCharset::utf8, Key::character('2')},
        LineCase{"a word counts by its first letter", "quit", InputCharset::utf8,
                 Key::character('q')},
        LineCase{"a leading space is the space key", " 1", InputCharset::utf8, Key::character(' ')},
        LineCase{"a line from Windows", "3\r", InputCharset::utf8, Key::character('3')},
        LineCase{"UTF-8 e acute", "\xC3\xA9t\xC3\xA9", InputCharset::utf8, Key::character(130)},
        LineCase{"Latin-1 e acute", "\xE9", InputCharset::latin1, Key::character(130)},
        LineCase{"a character code page 437 lacks", "\xE2\x82\xAC", InputCharset::utf8, kUnmapped},
        LineCase{"invalid UTF-8", "\xFF\xFE", InputCharset::utf8, kUnmapped},
        LineCase{"UTF-8 cut short", "\xC3", InputCharset::utf8, kUnmapped},
        LineCase{"Esc", "\x1b", InputCharset::utf8, keys::esc},
        LineCase{"an arrow key typed into the line", "\x1b[A", InputCharset::utf8, keys::up},
        LineCase{"Ctrl-Z as a byte", "\x1a", InputCharset::utf8, Key::character(26)},
        LineCase{"a NUL byte", std::string(1, '\0'), InputCharset::utf8, Key::character(0)}));

// Takes lines until the collector has none ready. With ended set, an unfinished rest counts as the
// last line.
std::vector<std::string> lines_of(LineCollector& lines, bool ended = false) {
    std::vector<std::string> out;
    while (auto line = lines.next_line(ended)) out.push_back(*line);
    return out;
}

void feed(LineCollector& lines, std::string_view bytes) {
    lines.feed({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

TEST(LineCollector, HandsOutWholeLinesHoweverTheReadsCutThem) {
    LineCollector lines;
    // Two line ends give "1" and an empty line, while "2" waits. The next feed completes it to
    // "23" and leaves "q" waiting in turn.
    feed(lines, "1\n\n2");
    EXPECT_EQ(lines_of(lines), (std::vector<std::string>{"1", ""}));
    feed(lines, "3\nq");
    EXPECT_EQ(lines_of(lines), (std::vector<std::string>{"23"}));
    // The last line needs no line end once the input has ended; nothing after it is a line.
    EXPECT_EQ(lines_of(lines, true), (std::vector<std::string>{"q"}));
    EXPECT_EQ(lines_of(lines, true), (std::vector<std::string>{}));
}

TEST(LineCollector, KeepsOnlyTheStartOfAMegabyteLine) {
    LineCollector lines;
    const std::string chunk(4096, 'x');
    feed(lines, "y");
    // 256 chunks of 4096 bytes make 1,048,576, and no line may come out before its line end does.
    for (int i = 0; i < 256; ++i) {
        feed(lines, chunk);
        EXPECT_FALSE(lines.next_line());
    }
    feed(lines, "\n2\n");
    const auto all = lines_of(lines);
    ASSERT_EQ(all.size(), 2u);
    // The "y" takes one of the kLineHeadBytes places, hence the minus one. What was dropped must
    // not spill into the next line, which is still "2".
    EXPECT_EQ(all[0], "y" + std::string(kLineHeadBytes - 1, 'x'));
    EXPECT_EQ(all[1], "2");
}

}  // namespace
}  // namespace oq::console::plain
