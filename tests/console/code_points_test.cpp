// A window's typed text as code points: whole UTF-8 sequences of each length, and every broken
// one read as U+FFFD without swallowing the characters after it.
#include <gtest/gtest.h>

#include <string>

#include "console/cp437.hpp"

namespace oq::console {
namespace {

struct CodePointCase {
    const char* name;
    std::string utf8;
    std::u32string want;
};

TEST(CodePoints, WholeSequencesAndBrokenOnes) {
    const CodePointCase cases[] = {
        {"ASCII", "q1", U"q1"},
        {"two, three and four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x9a\x80",
         U"\u00e9\u20ac\U0001F680"},
        {"a lone continuation byte",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"a lead byte the next character cuts short",
         "\xc3"
         "a",
         U"\uFFFDa"},
        {"a sequence cut short by the end", "x\xe2\x82", U"x\uFFFD\uFFFD"},
        {"an overlong line feed, a surrogate, beyond Unicode",
         "\xe0\x80\x8a\xed\xa0\x80\xf4\x90\x80\x80",
         U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a byte that never leads",
         "\xff"
         "z",
         U"\uFFFDz"},
    };
    for (const CodePointCase& c : cases) EXPECT_EQ(code_points(c.utf8), c.want) << c.name;
}

}  // namespace
}  // namespace oq::console
