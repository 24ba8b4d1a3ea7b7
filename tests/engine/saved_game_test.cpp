// The saved game's text: what the writer writes reads back the same, and every kind of broken
// file is refused with its reason, never half read.
#include "engine/saved_game.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace oq::game {
namespace {

// Five questions begun and answered, two of them wrong.
SavedGame sample() {
    // Two wrong answers cost two of the 20 starting credits, and three right ones fall short of
    // the ten that earn one, so credits must be 18. Likewise asked holds five numbers for five
    // questions begun. The broken cases below search this game's text for exact pieces, so a value
    // changed here must be changed there too.
    SavedGame game;
    game.questions_asked = 5;
    game.correct_count = 3;
    game.credits = 18;
    for (int n : {3, 12, 45, 77, 90}) game.asked.set(static_cast<std::size_t>(n));
    game.color_history = {3, 9, 12, 5};
    game.sound_on = false;
    // The leading zero lets the short random state case drop one digit without changing the value,
    // leaving only the width wrong.
    game.random_state = 0x0123456789abcdefULL;
    return game;
}

// The sample's text with one piece of it replaced and the checksum made to fit again: a file
// that is whole but says something the game cannot have been in.
std::string resealed(std::string_view from, std::string_view to) {
    std::string text = write_saved_game(sample());
    // The old checksum belongs to the unedited text, so it goes first and seal_saved_game adds one
    // that fits.
    text.erase(text.rfind("checksum "));
    // Only the first match is replaced, so the piece must be long enough to hit the field meant:
    // "asked 3 " passes over questions_asked, which reads "asked 5".
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // EXPECT_NE does not end the function, and replace at npos would throw std::out_of_range.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return seal_saved_game(text);
}

TEST(SavedGameText, ReadsBackWhatItWrites) {
    SavedGame awaiting = sample();
    // The sixth question is begun but not answered: it counts in questions_asked and asked, while
    // correct_count and credits stay as five answers left them.
    awaiting.questions_asked = 6;
    awaiting.asked.set(100);
    awaiting.awaiting_answer = 100;
    awaiting.assisted = true;
    SavedGame all_right;
    // Ninety-nine right answers earn nine credits, 20 + 9 = 29. Question 100 is still undrawn, so
    // this game can go on.
    all_right.questions_asked = 99;
    all_right.correct_count = 99;
    all_right.credits = 29;
    for (int n = 1; n <= 99; ++n) all_right.asked.set(static_cast<std::size_t>(n));
    all_right.color_history = {15, 1, 2, 3};
    all_right.random_state = ~0ULL;
    for (const SavedGame& game : {sample(), awaiting, all_right}) {
        const LoadedGame loaded = read_saved_game(write_saved_game(game));
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(loaded.game) << loaded.problem << "\n" << write_saved_game(game);
        EXPECT_EQ(*loaded.game, game);
    }
}

TEST(SavedGameText, EveryTruncationIsRefusedAsCutShort) {
    const std::string text = write_saved_game(sample());
    // The prefixes run from the empty text to one byte short of the whole. Even one that ends
    // inside the first line must be called cut short, not "not a saved game".
    for (std::size_t n = 0; n < text.size(); ++n) {
        const LoadedGame loaded = read_saved_game(text.substr(0, n));
        EXPECT_FALSE(loaded.game) << "accepted the first " << n << " bytes";
        EXPECT_EQ(loaded.problem, "cut short") << "the first " << n << " bytes";
    }
}

// The problem is only a view, so it must refer to a literal or to one of the constants below,
// which outlive the table.
struct BrokenFile {
    const char* name;
    std::string text;
    std::string_view problem;
};

// GoogleTest prints a parameter through this operator, found by argument-dependent lookup, so it
// has to stay in BrokenFile's namespace.
std::ostream& operator<<(std::ostream& out, const BrokenFile& file) {
    return out << file.name;
}

class BrokenFiles : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenFiles, AreRefusedWithTheirReason) {
    const LoadedGame loaded = read_saved_game(GetParam().text);
    EXPECT_FALSE(loaded.game) << GetParam().text;
    EXPECT_EQ(loaded.problem, GetParam().problem) << GetParam().text;
}

std::string flipped_digit() {
    std::string text = write_saved_game(sample());
    // Offset 8 is the 1 of 18, so the file claims 98 credits under its old checksum. The reason
    // expected is the checksum's, which must therefore be tested before the credits.
    text[text.find("credits 18") + 8] = '9';
    return text;
}

const std::string kNotASave = "not a saved game";
const std::string kMalformed = "fields malformed";
const std::string kOutOfRange = "counts out of range";

// The binary text gives its length, 9, because it ends in zero bytes that a plain literal would
// lose, and its literal is split so that the E is not read as part of the hex escape. The repeated
// question leaves four different numbers for five begun, yet the repeat must be the reason
// reported. Credits of 25 fail only against the answers, which give 18.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenFiles,
    ::testing::Values(
        BrokenFile{"another program's file", "[game]\nlevel=3\n", kNotASave},
        BrokenFile{"binary noise",
                   std::string("\x7f"
                               "ELF\x02\x01\x01\0\0",
                               9),
                   kNotASave},
        BrokenFile{"too large", std::string(4096, '\n'), kNotASave},
        BrokenFile{"a newer version", resealed("version 1", "version 2"),
                   "written by a newer version of the game"},
        BrokenFile{"version zero", resealed("version 1", "version 0"), kNotASave},
        BrokenFile{"a changed number", flipped_digit(), "checksum does not match"},
        BrokenFile{"a checksum line in capitals",
                   [] {
                       std::string t = write_saved_game(sample());
                       // The last space stands before the checksum's value, so only that is raised
                       // to capitals. Digits do not change, so the case needs a sample whose
                       // checksum contains a letter.
                       for (std::size_t i = t.rfind(' '); i < t.size(); ++i) {
                           t[i] = static_cast<char>(std::toupper(t[i]));
                       }
                       return t;
                   }(),
                   "cut short"},
        BrokenFile{"a missing field", resealed("assisted 0\n", ""), kMalformed},
        BrokenFile{"an extra field", resealed("assisted 0\n", "assisted 0\nbonus 5\n"), kMalformed},
        BrokenFile{"fields swapped",
                   resealed("sound_on 0\nreveal_answer 1", "reveal_answer 1\nsound_on 0"),
                   kMalformed},
        BrokenFile{"a leading zero", resealed("credits 18", "credits 018"), kMalformed},
        BrokenFile{"a sign", resealed("credits 18", "credits +18"), kMalformed},
        BrokenFile{"a trailing space", resealed("credits 18", "credits 18 "), kMalformed},
        BrokenFile{"a flag of 2", resealed("color_mode 1", "color_mode 2"), kMalformed},
        BrokenFile{"a short random state", resealed("0123456789abcdef", "123456789abcdef"),
                   kMalformed},
        BrokenFile{"no question begun", resealed("questions_asked 5", "questions_asked 0"),
                   kOutOfRange},
        BrokenFile{"more turns than questions",
                   resealed("questions_asked 5", "questions_asked 101"), kOutOfRange},
        BrokenFile{"fewer questions listed than begun",
                   resealed("asked 3 12 45 77 90", "asked 3 12 45 77"), kOutOfRange},
        BrokenFile{"question 0", resealed("asked 3 ", "asked 0 "), kOutOfRange},
        BrokenFile{"question 101", resealed(" 90", " 101"), kOutOfRange},
        BrokenFile{"a repeated question", resealed(" 90", " 45"), "a question listed twice"},
        BrokenFile{"more right answers than answers",
                   resealed("correct_count 3", "correct_count 6"), kOutOfRange},
        BrokenFile{"awaiting a question never drawn",
                   resealed("awaiting_answer 0", "awaiting_answer 4"), kOutOfRange},
        BrokenFile{"a colour the game never picks",
                   resealed("color_history 3 9 12 5", "color_history 3 9 12 8"), kOutOfRange},
        BrokenFile{"credits that do not fit the answers", resealed("credits 18", "credits 25"),
                   "credits that do not agree with the answers"}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) {
        // GoogleTest accepts only letters, digits and underscores here and needs each name to be
        // unique, so two cases must not differ in punctuation alone. "a flag of 2" becomes
        // a_flag_of_2.
        std::string name;
        for (const char* c = info.param.name; *c != 0; ++c) {
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

TEST(SavedGameText, AGameWithEveryQuestionAnsweredIsOver) {
    SavedGame game;
    // These counts agree with each other, 20 + 10 = 30 credits, so the refusal comes from there
    // being no question left to answer.
    game.questions_asked = 100;
    game.correct_count = 100;
    game.credits = 30;
    for (int n = 1; n <= 100; ++n) game.asked.set(static_cast<std::size_t>(n));
    game.color_history = {1, 2, 3, 4};
    EXPECT_EQ(read_saved_game(write_saved_game(game)).problem, kOutOfRange);
    // The same game with its hundredth question still to answer goes on.
    game.awaiting_answer = 42;
    // With question 42 pending only 99 answers exist, so the hundredth right answer and the credit
    // it would earn both come off.
    game.correct_count = 99;
    game.credits = 29;
    EXPECT_TRUE(read_saved_game(write_saved_game(game)).game);
}

}  // namespace
}  // namespace oq::game
