// What the page's polite live region says as the game goes: the verdicts, the bonus facts, the
// revealed answer and the end texts, read from the screen as a sighted player reads them, each
// once, when it appears.
#pragma once

#include <string>

#include "console/screen_types.hpp"

namespace oq::console::web {

class Announcer {
  public:
    // The screen now shows `frame`, whose text (screen_text()) is `text`. Returns what to announce
    // (empty: nothing new). Told only of frames whose text changed.
    std::string next(const Frame& frame, const std::string& text);
    void reset() { previous_text_.clear(); }

  private:
    std::string previous_text_;
};

// A row as speech: its frame lines, blocks and shadows left out, runs of spaces made one. Only
// columns `first_x` to `last_x` (1-based) when given.
std::string spoken_row(const Frame& frame, int y, int first_x = 1, int last_x = kScreenWidth);

}  // namespace oq::console::web
