// The 100 questions of the game: their stored texts, the load from the compiled-in source table,
// and the quarter rule that places every right answer.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/bounded_text.hpp"

namespace oq::game {

inline constexpr int kQuestionCount = 100;
inline constexpr std::size_t kQuestionLineMax = 75;
inline constexpr std::size_t kAnswerMax = 69;
inline constexpr std::size_t kBonusFactMax = 75;

struct QuestionEntry {
    // Index 1 and 2 are the question lines; index 0 is unused so the numbers read as in play.
    std::array<BoundedText<kQuestionLineMax>, 3> question_lines;
    // Index 1..4; index 0 unused.
    std::array<BoundedText<kAnswerMax>, 5> answers;
    BoundedText<kBonusFactMax> bonus_fact;
};

class QuestionBank {
  public:
    // Entries by question number 1..100.
    QuestionEntry& entry(int number) { return entries_[number - 1]; }
    const QuestionEntry& entry(int number) const { return entries_[number - 1]; }

  private:
    std::array<QuestionEntry, kQuestionCount> entries_{};
};

// One record of the source table: the seven texts of a question as written in data/.
struct BankText {
    std::string_view line1;
    std::string_view line2;                   // empty for a one-line question
    std::array<std::string_view, 4> answers;  // 3 and 4 empty in a two-choice entry
    std::string_view bonus_fact;
};

// The source of the bank, in question-number order, compiled in from data/.
extern const std::array<BankText, kQuestionCount> bank_texts;

struct Volume;

// Fills the whole bank from bank_texts.
void load_bank(QuestionBank& bank);
// Fills the whole bank from a volume's entries, by the same steps.
void load_bank(QuestionBank& bank, const Volume& volume);

// Where the right answer stands, by quarters of the bank: 1..25 -> 1, 26..50 -> 2, 51..75 -> 3,
// 76..100 -> 4.
std::int16_t correct_position(std::int16_t question_number);

}  // namespace oq::game
