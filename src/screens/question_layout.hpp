// Where a turn's texts sit on the question screen: read by the screen's own drawing and by the
// turn that writes into it. Devices that offer the texts elsewhere take them from the game's
// words, not from here.
#pragma once

#include <array>
#include <string_view>

namespace oq::game {

// The header's three numbers on row 2, each a few cells after its label.
struct StatusField {
    int label_column;
    std::string_view label;
    int number_column;
};
inline constexpr int kStatusRow = 2;
inline constexpr StatusField kTurnField{29, "Question:", 39};
inline constexpr StatusField kCorrectField{46, "Correct:", 55};
inline constexpr StatusField kCreditsField{63, "Bonus Credits:", 77};

// The question's one or two lines, each centred.
inline constexpr std::array<int, 2> kQuestionRows{6, 7};
// The bonus fact of a right answer, centred.
inline constexpr int kBonusFactRow = 8;
// The waiting glyph, then the accepted key echoed in its place.
inline constexpr int kPromptGlyphColumn = 30;
inline constexpr int kPromptGlyphRow = 10;
// Answers start here, after their numbers in columns 2-4.
inline constexpr int kAnswerColumn = 6;
// Rows of answers 1 to 4 on a fresh game.
inline constexpr std::array<int, 4> kAnswerRows{12, 14, 16, 18};
// The verdict, centred.
inline constexpr int kVerdictRow = 20;
inline constexpr int kQuitQuestionColumn = 23;
inline constexpr int kQuitQuestionRow = 21;
inline constexpr int kContinueColumn = 26;
inline constexpr int kContinueRow = 22;
// The window that reveals the right answer covers the lower separator, the legend and the bottom
// frame line.
inline constexpr int kRevealTop = 23;
inline constexpr int kRevealBottom = 25;

// The rows of a turn's texts that the next turn clears (the answers' rows besides).
inline constexpr std::array<int, 5> kTurnTextRows{kQuestionRows[0], kQuestionRows[1], kBonusFactRow,
                                                  kVerdictRow, kContinueRow};

// Question lines have a centring of their own, which counts in the closing character written
// after the line.
constexpr int question_column(std::string_view line) {
    return 41 - (static_cast<int>(line.size()) + 1) / 2;
}

}  // namespace oq::game
