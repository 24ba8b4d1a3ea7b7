// The opening screens. (Placeholders until the real screens are written: they only set the text
// mode and the default answer method.)
#include "screens/title.hpp"

namespace oq::game {

void title_screen(Game& game) {
    game.con.set_text_mode(game.state.color_mode ? console::TextMode::color_80
                                                 : console::TextMode::mono_80);
}

void instructions_screen(Game&) {}

void answer_method_window(Game& game) {
    game.state.reveal_answer = true;
}

}  // namespace oq::game
