// The words under the screen, for a phone held upright whose screen is too small to read: what
// the game told since the player last answered a wait, as paragraphs.
#pragma once

#include <optional>
#include <string>

#include "console/game_words.hpp"

namespace oq::console::web {

// What the game tells between two waits belongs together (the end result and the references,
// the answer method's confirmation and the order page) and stays until the next wait is answered;
// a wait that follows an answer with nothing told before it (a question, the quit confirmation)
// clears the board, as the screen clears the last turn's texts.
class ToldBoard {
  public:
    // The board's new text (UTF-8, one paragraph a line) when it changes.
    std::optional<std::string> told(const Told& told);
    std::optional<std::string> asked(const Asked& asked);
    void reset() { *this = {}; }

  private:
    std::string text_;
    bool answered_ = true;  // the last wait has its key: the next words start a new board
};

}  // namespace oq::console::web
