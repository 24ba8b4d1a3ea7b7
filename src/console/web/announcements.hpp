// What the page's polite live region says as the game goes: the verdicts with the bonus fact or
// the revealed answer, the answer method's confirmation and the end result, each once, as the
// game tells them. Pages of prose are not said: they stay on the screen and under it to be read.
#pragma once

#include <string>

#include "console/game_words.hpp"

namespace oq::console::web {

// The words to say for `told` (UTF-8), its paragraphs joined; empty for a page.
std::string announcement_for(const Told& told);

}  // namespace oq::console::web
