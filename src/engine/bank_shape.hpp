// Measures the question bank against "The shape of the supplied bank" and the invariants of a
// well-formed bank, for the engine test and the bank_report tool.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/question_bank.hpp"

namespace oq::game {

// The seven texts of one entry, as written in bank_texts or as stored in a loaded bank.
struct EntryView {
    std::string_view line1;
    std::string_view line2;
    std::array<std::string_view, 4> answers;  // answers 1..4 at index 0..3
    std::string_view bonus_fact;
};
using BankView = std::array<EntryView, kQuestionCount>;  // entry n at index n - 1

// The source texts, exactly as written in data/ (including the two texts too long for their
// field).
BankView source_view();
// The texts of a bank as load_bank stored them. The view refers to the bank's own storage.
BankView stored_view(const QuestionBank& bank);

// One measured figure of the bank next to the figure the supplied bank must have.
struct ShapeFigure {
    std::string name;          // what is counted or measured
    int value = 0;             // the measured figure
    int expected = 0;          // the supplied bank's figure (0 for an invariant's offenders)
    std::vector<int> entries;  // question numbers that make up the figure, or that reach it
                               // for a shortest/longest figure
    bool matches() const { return value == expected; }
};

// Every figure of the shape and every invariant of a bank view. Invariants are figures that
// count offending entries and expect 0.
std::vector<ShapeFigure> measure_shape(const BankView& bank);

// The figures of the game's bank: every figure measured on the stored texts of `loaded` (what the
// player sees), plus "source texts longer than their field", measured on bank_texts.
// The supplied bank's source texts differ only where the cut of the two over-long texts shows:
// the two longest-text figures are 76 there, and each over-long text ends in the full stop that
// the cut removes. The engine test checks both views.
std::vector<ShapeFigure> measure_bank_shape(const QuestionBank& loaded);

// Names of the figures that the two over-long source texts change: the longest texts (75 when
// stored, 76 in source) and the full stops that stand as their 76th character (one more in
// source: the question line 2 and the bonus fact).
inline constexpr std::string_view kLongestLineFigure = "longest question line (characters)";
inline constexpr std::string_view kLongestFactFigure = "longest bonus fact (characters)";
inline constexpr std::string_view kFullStopLineFigure =
    "entries with a question line ending in a full stop";
inline constexpr std::string_view kFullStopFactFigure = "bonus facts ending in a full stop";
inline constexpr std::string_view kOverlongFigure = "source texts longer than their field";

// "2, 28, 47" for a list of question numbers; "none" when it is empty.
std::string entry_list(const std::vector<int>& entries);

}  // namespace oq::game
