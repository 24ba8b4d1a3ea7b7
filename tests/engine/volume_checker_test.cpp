// Tests of the volume checker's warnings: each names both entries and stands where the give-away
// is; a warning the file accepts in a comment is listed as accepted; a stale acceptance warns.
#include <gtest/gtest.h>

#include <string>

#include "engine/volume_checker.hpp"
#include "support/volume_text.hpp"

namespace oq::game {
namespace {

using testing::VolumeText;

std::string listing(const CheckedVolume& checked) {
    std::string out;
    for (const Diagnostic& d : checked.diagnostics) out += format_diagnostic("v.txt", d) + '\n';
    return out;
}

// The one diagnostic of a check, which must have exactly one.
Diagnostic only(const CheckedVolume& checked) {
    EXPECT_EQ(checked.diagnostics.size(), 1u) << listing(checked);
    return checked.diagnostics.empty() ? Diagnostic{} : checked.diagnostics.front();
}

TEST(VolumeChecker, TheTestVolumeHasNoWarning) {
    const CheckedVolume checked = check_volume(VolumeText().str());
    ASSERT_TRUE(checked.volume);
    EXPECT_TRUE(checked.diagnostics.empty()) << listing(checked);
}

struct WarningCase {
    const char* name;
    void (*edit)(VolumeText&);
    int entry;  // where the warning stands
    const char* key;
    int column;
    const char* kind;
    int other;
    const char* message;
};

TEST(VolumeChecker, EachGiveAwayIsFoundWhereItStandsNamingBothEntries) {
    const WarningCase cases[] = {
        // Entry 22's right answer (answer1, by the quarter rule) inside another entry's choice.
        {"a right answer in another entry's choice",
         [](VolumeText& v) {
             v.set(22, "answer1", "Manners");
             v.set(27, "answer2", "Theft with manners");
         },
         27, "answer2", 10 + 11, "leak", 22,
         "entry 22's right answer \"Manners\" stands in entry 27's answer2"},
        // Plural and possessive taken off: "music boxes" finds "music box".
        {"a right answer in another entry's question",
         [](VolumeText& v) {
             v.set(30, "answer2", "Ostrova's music box");
             v.set(61, "line1", "Who sent Ostrova's music boxes home");
         },
         61, "line1", 8 + 9, "leak", 30, "entry 30's right answer"},
        {"a three-word phrase of a long answer in a fact",
         [](VolumeText& v) {
             v.set(55, "answer3", "A lost being of light from the Kettle");
             v.set(12, "fact", "The Choir are each a being of light too");
         },
         12, "fact", 7 + 21, "leak", 55, "\"being of light\" of entry 55's right answer"},
        {"a rare name of an answer",
         [](VolumeText& v) {
             v.set(80, "answer4", "Captain Orlen Vasque");
             v.set(81, "line1", "Where was the young Vasque born");
         },
         81, "line1", 8 + 20, "leak", 80, "\"Vasque\" of entry 80's right answer"},
        {"the same question twice",
         [](VolumeText& v) { v.set(40, "line1", "Which code belongs to item q9x"); }, 40, "line1",
         8, "same-question", 9, "entry 40 asks the question of entry 9 again"},
        {"a wrong answer in a third entry",
         [](VolumeText& v) {
             v.set(3, "answer2", "The Drowning Reach");
             v.set(4, "answer3", "The Drowning Reach");
             v.set(5, "answer4", "The Drowning Reach");
         },
         5, "answer4", 10, "repeated-wrong-answer", 3,
         "is a wrong answer in entries 3 and 4 already"},
        {"a two-choice entry the shape does not call for",
         [](VolumeText& v) {
             v.erase_line(v.line_of(11, "answer4"));
             v.erase_line(v.line_of(11, "answer3"));
         },
         11, "answer2", 10, "two-choice", 0, "entry 11 has two choices"},
        {"a fact that restates its question",
         [](VolumeText& v) {
             v.set(66, "line1", "How many moons does the planet Tessaly have");
             v.set(66, "answer3", "Seven moons");
             v.set(66, "fact", "The planet Tessaly has seven moons");
         },
         66, "fact", 7, "fact-restates", 0, "the fact of entry 66 restates"},
    };
    for (const WarningCase& c : cases) {
        VolumeText text;
        c.edit(text);
        const CheckedVolume checked = check_volume(text.str());
        ASSERT_TRUE(checked.volume) << c.name;
        const Diagnostic d = only(checked);
        EXPECT_EQ(d.severity, Severity::warning) << c.name;
        EXPECT_EQ(d.line, text.line_of(c.entry, c.key)) << c.name << '\n' << listing(checked);
        EXPECT_EQ(d.column, c.column) << c.name << '\n' << listing(checked);
        EXPECT_EQ(d.kind, c.kind) << c.name;
        EXPECT_EQ(d.entry, c.entry) << c.name;
        EXPECT_EQ(d.other, c.other) << c.name;
        EXPECT_NE(d.message.find(c.message), std::string::npos) << c.name << '\n' << d.message;
    }
}

TEST(VolumeChecker, CommonWordsAndNumbersAmongChoicesGiveNothingAway) {
    VolumeText text;
    // "Code" and the like stand in every entry; a count among other questions' choices is a
    // count of something else.
    text.set(1, "answer1", "4");
    text.set(2, "answer2", "4");
    text.set(3, "answer3", "4");
    const CheckedVolume checked = check_volume(text.str());
    EXPECT_TRUE(checked.diagnostics.empty()) << listing(checked);
}

TEST(VolumeChecker, WhatDoesNotTellTheRightAnswerApartIsNoWarning) {
    VolumeText text;
    // A planet that is right in one entry may be wrong in many others: it never wears out.
    text.set(1, "answer1", "Neptune");
    for (int n : {3, 4, 5, 6}) text.set(n, "answer2", "Neptune");
    // A name every choice shares tells nothing ("Apollo" of Apollo 8, 11, 13 and 15).
    text.set(30, "answer1", "Apollo 8");
    text.set(30, "answer2", "Apollo 11");
    text.set(30, "answer3", "Apollo 13");
    text.set(30, "answer4", "Apollo 15");
    text.set(31, "line1", "Which rocket flew the Apollo crews");
    // A phrase of one meaningful word is chance: "than the surface".
    text.set(60, "answer3", "It is cooler than the surface around it");
    text.set(61, "fact", "It is hotter than the surface below");
    const CheckedVolume checked = check_volume(text.str());
    // A word found in five entries is no rare word either.
    EXPECT_TRUE(checked.diagnostics.empty()) << listing(checked);
}

TEST(VolumeChecker, AWarningAcceptedInItsEntryIsListedAsAccepted) {
    VolumeText text;
    text.set(22, "answer1", "Manners");
    text.set(27, "answer2", "Theft with manners");
    text.insert_line(text.line_of(27, "==") + 1,
                     "# accepted: leak entry 22: a thief's manners are another matter");
    const CheckedVolume checked = check_volume(text.str());
    const Diagnostic d = only(checked);
    EXPECT_EQ(d.severity, Severity::accepted);
    EXPECT_NE(format_diagnostic("v.txt", d)
                  .find(": note: accepted: entry 22's right answer \"Manners\" stands in entry "
                        "27's answer2 (a thief's manners are another matter)"),
              std::string::npos)
        << format_diagnostic("v.txt", d);
}

TEST(VolumeChecker, AnAcceptanceThatMatchesNoWarningIsItselfAWarning) {
    const struct {
        const char* comment;
        const char* message;
    } cases[] = {
        {"# accepted: leak entry 22: long mended", "accepts no warning of entry 27"},
        {"# accepted: leak entry 23: the wrong entry", "accepts no warning of entry 27"},
        {"# accepted: leak entry 22", "with its reason"},
    };
    for (const auto& c : cases) {
        VolumeText text;
        const int at = text.line_of(27, "==") + 1;
        text.insert_line(at, c.comment);
        const CheckedVolume checked = check_volume(text.str());
        const Diagnostic d = only(checked);
        EXPECT_EQ(d.severity, Severity::warning) << c.comment;
        EXPECT_EQ(d.line, at) << c.comment;
        EXPECT_NE(d.message.find(c.message), std::string::npos) << c.comment << '\n' << d.message;
    }
}

}  // namespace
}  // namespace oq::game
