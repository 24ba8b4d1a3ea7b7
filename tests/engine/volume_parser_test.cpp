// Tests of the volume reader: a table of broken volumes, each answered at its line and column,
// and what a good volume turns into (code page 437 letters, the header, line ends of any kind).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/volume_parser.hpp"
#include "support/volume_text.hpp"

namespace oq::game {
namespace {

using testing::VolumeText;

std::string errors_of(const ParsedVolume& parsed) {
    std::string out;
    for (const Diagnostic& d : parsed.diagnostics) out += format_diagnostic("v.txt", d) + '\n';
    return out;
}

TEST(VolumeParser, TheTestVolumeReadsWithoutAProblem) {
    const ParsedVolume parsed = parse_volume(VolumeText().str());
    ASSERT_TRUE(parsed.volume) << errors_of(parsed);
    EXPECT_TRUE(parsed.diagnostics.empty()) << errors_of(parsed);
    EXPECT_EQ(parsed.volume->name, "VOLUME II");
    // Entries are numbered from 1 but the answers array counts from 0, so index 3 is answer4.
    EXPECT_EQ(parsed.volume->entry(100).answers[3], "Code q100d");
    EXPECT_FALSE(parsed.volume->has_rank_titles());
    EXPECT_NE(parsed.volume->content_hash, 0u);
}

struct BrokenCase {
    const char* name;
    // A std::function rather than a plain function pointer, because one of the edits captures
    // long_answer.
    std::function<std::string(VolumeText&)> edit;  // breaks the volume, gives the expected line
    int line;                                      // 0: the line the edit gave
    // Counted from 1. A value starts behind its key, colon and space: at 7 for fact, 8 for line1
    // and 10 for an answer. Sums such as 10 + 69 in the table are that start plus the characters
    // before the fault.
    int column;
    const char* message;  // a part of the error's text
};

// The expected line travels as text, which lets an edit answer "last" as well as a number.
std::string on(int line) {
    return std::to_string(line);
}

TEST(VolumeParser, EveryBrokenVolumeIsAnsweredAtItsLineAndColumn) {
    const std::string long_answer(70, 'x');
    const BrokenCase cases[] = {
        {"no name",
         [](VolumeText& v) {
             v.erase_line(v.line_of(0, "volume"));
             return on(1);
         },
         0, 1, "the volume has no name"},
        {"name too long",
         [](VolumeText& v) {
             // The value starts at column 9, so the first character over the limit of 12 is at 9 +
             // 12 = 21.
             v.set(0, "volume", "THE LONGEST NAME");
             return on(2);
         },
         0, 21, "has 16 characters, 12 at most"},
        {"an entry missing",
         [](VolumeText& v) {
             // The gap is noticed at the next header, whose line is looked up after the removal
             // has moved it. Column 4 is the number in "== 8 ==".
             v.erase_entry(7);
             return on(v.line_of(8, "=="));
         },
         0, 4, "entry 7 is missing before entry 8"},
        {"entries missing",
         [](VolumeText& v) {
             v.erase_entry(7);
             v.erase_entry(8);
             return on(v.line_of(9, "=="));
         },
         0, 4, "entries 7 to 8 are missing"},
        {"an entry again",
         [](VolumeText& v) {
             // Looked up first: once the header reads 4, entry 6 can no longer be found by its
             // number.
             const int at = v.line_of(6, "==");
             v.set_line(at, "== 4 ==");
             return on(at);
         },
         0, 4, "entry 4 comes again after entry 5"},
        {"an extra entry",
         [](VolumeText& v) {
             v.insert_line(v.line_of(100, "fact") + 1, "== 101 ==");
             return on(v.line_of(100, "fact") + 1);
         },
         0, 4, "a volume has 100 entries"},
        {"the last entry missing",
         [](VolumeText& v) {
             v.erase_entry(100);
             // No later header shows the gap, so it is reported at the end of the file. The loop
             // below works out that line from the edited text.
             return std::string("last");
         },
         0, 1, "entry 100 is missing"},
        {"an answer too long",
         [&](VolumeText& v) {
             // 70 characters from column 10 put the first one too many at 10 + 69 = 79.
             v.set(3, "answer2", long_answer);
             return on(v.line_of(3, "answer2"));
         },
         0, 10 + 69, "answer2 has 70 characters, 69 at most"},
        {"an empty line 1",
         [](VolumeText& v) {
             // Not even a space follows the colon, so the column is the one just behind it: six
             // characters, then 7.
             v.set_line(v.line_of(9, "line1"), "line1:");
             return on(v.line_of(9, "line1"));
         },
         0, 7, "line1 is empty"},
        {"no fact",
         [](VolumeText& v) {
             // A key that is missing has no line of its own, so the header of its entry answers
             // for it.
             v.erase_line(v.line_of(9, "fact"));
             return on(v.line_of(9, "=="));
         },
         0, 1, "entry 9 has no fact"},
        {"answer 3 without answer 4",
         [](VolumeText& v) {
             v.erase_line(v.line_of(12, "answer4"));
             return on(v.line_of(12, "answer3"));
         },
         0, 10, "answer3 without answer4"},
        {"two choices past entry 50",
         [](VolumeText& v) {
             // Answer 3 is the right one of entry 60, so dropping the pair leaves the entry
             // without a right answer. The same cut in entry 11 is only a warning in the checker's
             // tests.
             v.erase_line(v.line_of(60, "answer4"));
             v.erase_line(v.line_of(60, "answer3"));
             return on(v.line_of(60, "=="));
         },
         0, 1, "right answer is answer3: entries 51 to 100 need all four"},
        {"a leading space",
         [](VolumeText& v) {
             v.set(14, "answer1", " Code q14a");
             return on(v.line_of(14, "answer1"));
         },
         0, 10, "begins with a space"},
        {"a trailing space",
         [](VolumeText& v) {
             v.set(14, "fact", "Told ");
             return on(v.line_of(14, "fact"));
         },
         0, 7 + 4, "ends with a space"},
        {"a character code page 437 lacks",
         [](VolumeText& v) {
             // The accented letter exists in code page 437 and the euro sign does not, so the
             // error must point at the fourth character, 8 + 3 = 11.
             v.set(15, "line1", "Caf\u20ac or caf\u00e9");
             return on(v.line_of(15, "line1"));
         },
         0, 8 + 3, "(U+20AC) is not in code page 437"},
        {"bytes that are not UTF-8",
         [](VolumeText& v) {
             v.set(16, "answer3", "Code \xff");
             return on(v.line_of(16, "answer3"));
         },
         0, 10 + 5, "not UTF-8"},
        {"a tab",
         [](VolumeText& v) {
             v.set(17, "line1", "Which\tone");
             return on(v.line_of(17, "line1"));
         },
         0, 8 + 5, "a tab"},
        {"a control character",
         [](VolumeText& v) {
             v.set(17, "fact", "Bell\a");
             return on(v.line_of(17, "fact"));
         },
         0, 7 + 4, "a control character (U+0007)"},
        {"an unknown key",
         [](VolumeText& v) {
             v.set(18, "answer5", "More");
             return on(v.line_of(18, "answer5"));
         },
         0, 1, "unknown key \"answer5\""},
        {"a text before the first entry",
         [](VolumeText& v) {
             v.insert_line(3, "line1: Early");
             return on(3);
         },
         0, 1, "before the first entry"},
        {"a header key among the entries",
         [](VolumeText& v) {
             v.set(20, "guide", "guide.html");
             return on(v.line_of(20, "guide"));
         },
         0, 1, "belongs to the header"},
        {"a key twice",
         [](VolumeText& v) {
             const int at = v.line_of(21, "fact");
             v.insert_line(at + 1, "fact: Again");
             return on(at + 1);
         },
         0, 1, "fact is given twice in entry 21"},
        {"a fact with its full stop",
         [](VolumeText& v) {
             // The game puts a full stop behind a fact itself, so the text in the file must come
             // without one.
             v.set(22, "fact", "Told.");
             return on(v.line_of(22, "fact"));
         },
         0, 7 + 4, "the fact ends in a full stop"},
        {"a blank in an answer",
         [](VolumeText& v) {
             v.set(23, "answer2", "Code ___");
             return on(v.line_of(23, "answer2"));
         },
         0, 10 + 5, "'_' in answer2"},
        {"two equal answers",
         [](VolumeText& v) {
             v.set(24, "answer4", "Code q24b");
             return on(v.line_of(24, "answer4"));
         },
         0, 10, "answer4 is the same as answer2"},
        {"a misspelt entry header",
         [](VolumeText& v) {
             const int at = v.line_of(25, "==");
             v.set_line(at, "== 25");
             return on(at);
         },
         0, 1, "an entry starts with a line \"== N ==\""},
        {"fourteen rank titles",
         [](VolumeText& v) {
             for (int r = 14; r >= 1; --r)
                 v.insert_line(3, "rank" + std::to_string(r) + ": Cadet " + std::to_string(r));
             return on(3);
         },
         0, 1, "rank15 is missing"},
        {"a guide a browser would run",
         [](VolumeText& v) {
             v.insert_line(3, "guide: javascript:alert(1)");
             return on(3);
         },
         0, 8, "a guide is an http:// or https:// address"},
        {"a file over 1 MiB",
         [](VolumeText& v) {
             // A single comment line that is one byte over 1 MiB by itself, so its content breaks
             // no other rule.
             v.insert_line(1, "#" + std::string(1024 * 1024, 'x'));
             return on(1);
         },
         0, 1, "a volume is at most 1 MiB"},
    };
    for (const BrokenCase& c : cases) {
        VolumeText text;
        const std::string where = c.edit(text);
        const std::string bytes = text.str();
        // Counted in the edited text. The number of newlines is the number of the last line as
        // long as the text ends in one.
        const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
        const int line = where == "last" ? lines : std::stoi(where);
        const ParsedVolume parsed = parse_volume(bytes);
        EXPECT_FALSE(parsed.volume) << c.name;
        bool found = false;
        for (const Diagnostic& d : parsed.diagnostics) {
            // One matching error is enough, since an edit can break more than one rule at a time.
            // Line, column and text must match in the same diagnostic, or a right message at a
            // wrong place would pass.
            found =
                found || (d.severity == Severity::error && d.line == line && d.column == c.column &&
                          d.message.find(c.message) != std::string::npos);
        }
        EXPECT_TRUE(found) << c.name << ": expected v.txt:" << line << ':' << c.column
                           << ": error: ..." << c.message << "\ngot:\n"
                           << errors_of(parsed);
    }
}

TEST(VolumeParser, LettersOfCodePage437AreStoredAsItsBytes) {
    VolumeText text;
    text.set(1, "answer1", "Caf\u00e9 \u00fcber se\u00f1or \u00a3");
    const ParsedVolume parsed = parse_volume(text.str());
    ASSERT_TRUE(parsed.volume) << errors_of(parsed);
    // The literal is split after \x81 because a hex escape swallows every hex digit that follows,
    // and the b and e of "ber" are such digits.
    EXPECT_EQ(parsed.volume->entry(1).answers[0],
              "Caf\x82 \x81"
              "ber se\xa4or \x9c");
}

TEST(VolumeParser, TheHeaderGivesNameRankTitlesAndGuide) {
    VolumeText text;
    for (int r = 15; r >= 1; --r)
        text.insert_line(3, "rank" + std::to_string(r) + ": Rank " + std::to_string(r));
    text.insert_line(3, "guide: https://example.org/sky-guide.html");
    const ParsedVolume parsed = parse_volume(text.str());
    ASSERT_TRUE(parsed.volume) << errors_of(parsed);
    EXPECT_TRUE(parsed.volume->has_rank_titles());
    EXPECT_EQ(parsed.volume->rank_titles[0], "Rank 1");
    EXPECT_EQ(parsed.volume->rank_titles[14], "Rank 15");
    EXPECT_EQ(parsed.volume->guide, "https://example.org/sky-guide.html");
}

TEST(VolumeParser, WindowsLineEndsAndAByteOrderMarkReadTheSame) {
    std::string crlf = "\xEF\xBB\xBF";
    for (const char c : VolumeText().str())
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const ParsedVolume parsed = parse_volume(crlf);
    ASSERT_TRUE(parsed.volume) << errors_of(parsed);
    // The line is compared whole, so a carriage return left at its end would fail here.
    EXPECT_EQ(parsed.volume->entry(5).line1, "Which code belongs to item q5x");
}

TEST(VolumeParser, AFullStopOnePastTheFieldIsAWarningNotAnError) {
    VolumeText text;
    // The field holds 75, so the full stop is the 76th character, at 7 + 75 = 82. Cutting it off
    // loses only what the game adds anyway, unlike the stop in "Told.", which fits the field and
    // is an error.
    text.set(26, "fact", std::string(75, 'f') + ".");
    const ParsedVolume parsed = parse_volume(text.str());
    ASSERT_TRUE(parsed.volume) << errors_of(parsed);
    ASSERT_EQ(parsed.diagnostics.size(), 1u);
    EXPECT_EQ(parsed.diagnostics[0].severity, Severity::warning);
    EXPECT_EQ(parsed.diagnostics[0].kind, "cut");
    EXPECT_EQ(parsed.diagnostics[0].column, 7 + 75);
}

TEST(VolumeParser, ErrorsStopBeingListedAtTheLimitButStillRefuseTheVolume) {
    VolumeText text;
    // All 100 facts break the full stop rule, so the list can fill up to its limit. The test holds
    // only while kMaxErrors is 100 or less.
    for (int n = 1; n <= 100; ++n) text.set(n, "fact", "Told.");
    const ParsedVolume parsed = parse_volume(text.str());
    EXPECT_FALSE(parsed.volume);
    EXPECT_EQ(parsed.diagnostics.size(), kMaxErrors);
}

}  // namespace
}  // namespace oq::game
