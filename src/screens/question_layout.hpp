// Where a turn's texts sit on the question screen: read by the screen's own drawing and by the
// devices that offer them again elsewhere (the browser's touch keys).
#pragma once

#include <array>

namespace oq::game {

// The question's one or two lines, each centred.
inline constexpr std::array<int, 2> kQuestionRows{6, 7};
// Answers start here, after their numbers in columns 2-4.
inline constexpr int kAnswerColumn = 6;
// Rows of answers 1 to 4 on a fresh game.
inline constexpr std::array<int, 4> kAnswerRows{12, 14, 16, 18};

}  // namespace oq::game
