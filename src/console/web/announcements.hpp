// What the page's polite live region says as the game goes: each question and choice the game
// asks, the verdicts with the bonus fact or the revealed answer, the answer method's confirmation
// and the end result, each once, as the game says them. Pages of prose are not said: they stay on
// the screen and under it to be read.
#pragma once

#include <string>

#include "console/game_words.hpp"

namespace oq::console::web {

// The words to say for `told` (UTF-8), its paragraphs joined; empty for a page.
std::string announcement_for(const Told& told);

// The words to say when the game asks `asked`, for a player who does not see the screen: a
// question with its status and numbered choices, the start-up questions, the answer method and
// the quit confirmation. Empty for "any key" waits, the order page and nothing.
std::string announcement_for(const Asked& asked);

}  // namespace oq::console::web
