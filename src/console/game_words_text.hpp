// What the game tells, as paragraphs of text, for the devices that write it out rather than draw
// the screen.
#pragma once

#include <string>
#include <vector>

#include "console/game_words.hpp"

namespace oq::console {

// The paragraphs of `told` in reading order, code page 437 as the game's texts are: a page's
// title then its paragraphs; a verdict, then its bonus fact or "THE CORRECT ANSWER: ..."; the end
// result's headline, its rank line and the notice; a notice alone.
std::vector<std::string> told_paragraphs(const Told& told);

}  // namespace oq::console
