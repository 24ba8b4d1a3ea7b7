// The presentation helpers every screen uses: colour pairs resolved by display mode, border,
// cursor kinds, key flushing, the key click, random colours, and the start-up dialog.
#pragma once

#include <cstdint>

#include "engine/game_state.hpp"
#include "engine/startup_answers.hpp"

namespace oq::game {

enum CursorKind : int { kCursorNormal = 1, kCursorBlock = 2, kCursorHidden = 3 };

// A colour choice for both displays: the colour-screen value first, the monochrome one second.
// Screens keep pairs and resolve them only when they set a colour.
struct ColorPair {
    int colour;
    int mono;
};

// Set the foreground / background from a colour pair: the colour-screen value or the monochrome
// one.
void fore(Game& game, int colour, int mono);
void back(Game& game, int colour, int mono);
inline void fore(Game& game, ColorPair pair) {
    fore(game, pair.colour, pair.mono);
}
inline void back(Game& game, ColorPair pair) {
    back(game, pair.colour, pair.mono);
}
// The border (overscan) colour; only on the colour screen.
void border(Game& game, int colour);
void cursor(Game& game, int kind);
// Discards every keystroke already typed; never waits.
void flush_keys(Game& game);
// The key click, only with sound on.
void click(Game& game);
// A colour of 1..6 or 9..15 that is none of the last four picks.
std::int16_t random_color(Game& game);

// Seeds the random source, asks for colour or monochrome and for sound. A question answered in
// `given` is not asked; with both answered nothing is shown and the game goes on to the title.
// When a saved game was left at question `saved_at` (0: none), it first asks whether to go on
// with it; true when the player chose to, and then nothing else is asked; N forgets it.
bool startup_dialog(Game& game, const StartupAnswers& given = {}, int saved_at = 0);

}  // namespace oq::game
