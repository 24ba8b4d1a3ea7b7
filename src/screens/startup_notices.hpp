// What the start-up dialog tells before its first question: the saved game's news (a damaged
// save kept aside, another game running, a folder that cannot be written), where the player still
// decides whether to play.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/game_state.hpp"

namespace oq::game {

// The dialog's rows for the notices: below its questions, above the screen's last row.
inline constexpr int kFirstNoticeRow = 18;
inline constexpr int kLastNoticeRow = 24;
inline constexpr std::size_t kNoticeWidth = 72;

// `text` broken at spaces into lines of at most `width` characters; a word longer than that (a
// long folder name) is broken where it must be.
std::vector<std::string> wrap_words(std::string_view text, std::size_t width);

// Writes the saved game's notices centred from kFirstNoticeRow, a blank row between two, in the
// colours in force, and tells each; true when there was any.
bool show_startup_notices(Game& game);

}  // namespace oq::game
