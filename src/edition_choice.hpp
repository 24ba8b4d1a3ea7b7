// Whether a run plays on the full screen of its terminal or in plain text, and the one line that
// says how to get the full screen when the plain text was not asked for.
#pragma once

#include <string>

namespace oq {

struct EditionChoice {
    bool plain = false;
    // Shown on standard error before the game when the plain text was chosen for the player.
    std::string notice;
};

// `plain_asked`: --plain was given; `term`: the TERM variable (null when unset); whether standard
// input and output are terminals. Where the full screen cannot be shown (no terminal, an unknown
// or dumb type of one) the game is played in plain text rather than refused.
EditionChoice choose_edition(bool plain_asked, const char* term, bool input_is_terminal,
                             bool output_is_terminal);

}  // namespace oq
