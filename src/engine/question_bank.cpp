// The question bank: load_bank fills the 100 entries from the compiled-in table bank_texts, and
// correct_position places every right answer by quarters of the bank.
#include "engine/question_bank.hpp"

namespace oq::game {

namespace {

// A two-choice record has no answers 3 and 4.
bool is_two_choice(const BankText& text) {
    return text.answers[2].empty() && text.answers[3].empty();
}

}  // namespace

void load_bank(QuestionBank& bank) {
    // Step 1: empty every bonus fact.
    for (int n = 1; n <= kQuestionCount; ++n) bank.entry(n).bonus_fact.clear();
    // Step 2: empty both question lines of every entry.
    for (int n = 1; n <= kQuestionCount; ++n) {
        for (int line = 1; line <= 2; ++line) bank.entry(n).question_lines[line].clear();
    }
    // Step 3: store every record's texts in its own entry, in order. Every store goes through
    // BoundedText, which keeps at most the field's maximum (the two 76-character source texts
    // lose their last character here).
    for (int n = 1; n <= kQuestionCount; ++n) {
        const BankText& text = bank_texts[static_cast<std::size_t>(n - 1)];
        QuestionEntry& entry = bank.entry(n);
        entry.question_lines[1] = text.line1;
        if (!text.line2.empty()) entry.question_lines[2] = text.line2;  // else empty from step 2
        entry.answers[1] = text.answers[0];
        entry.answers[2] = text.answers[1];
        if (is_two_choice(text)) {
            entry.answers[3].clear();
            entry.answers[4].clear();
        } else {
            entry.answers[3] = text.answers[2];
            entry.answers[4] = text.answers[3];
        }
        entry.bonus_fact = text.bonus_fact;
    }
}

// The tests are made on the signed 16-bit value, as a chain of upper bounds. Outside 1..100,
// which no caller passes, the chain still gives a valid position: every number below 1 gives 1
// and every number above 100 gives 4, so an answer index taken from the result is never out of
// range.
std::int16_t correct_position(std::int16_t question_number) {
    if (question_number <= 25) return 1;
    if (question_number <= 50) return 2;
    if (question_number <= 75) return 3;
    return 4;
}

}  // namespace oq::game
