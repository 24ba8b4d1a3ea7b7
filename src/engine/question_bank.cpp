// The question bank: load_bank fills the 100 entries from the compiled-in table bank_texts or from
// a volume read at start-up.
#include "engine/question_bank.hpp"

#include "engine/volume.hpp"

namespace oq::game {

namespace {

// A two-choice entry has no answers 3 and 4.
bool is_two_choice(const VolumeEntry& entry) {
    return entry.answers[2].empty() && entry.answers[3].empty();
}

}  // namespace

void load_bank(QuestionBank& bank) {
    load_bank(bank, our_volume());
}

void load_bank(QuestionBank& bank, const Volume& volume) {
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
        const VolumeEntry& text = volume.entry(n);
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

}  // namespace oq::game
