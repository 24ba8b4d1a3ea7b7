// What the game asks and tells, as the plain edition's lines: each page once, as paragraphs; a
// question as its status, its text and its numbered choices; each verdict and fact as a line;
// and a prompt that names the keys a line may start with. Pure; the lines are code page 437.
#pragma once

#include <string>
#include <vector>

#include "console/game_words.hpp"

namespace oq::console::plain {

std::vector<std::string> asked_lines(const Asked& asked);
std::vector<std::string> told_lines(const Told& told);

}  // namespace oq::console::plain
