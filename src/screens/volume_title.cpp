// The title the screens give the game and its volume.
#include "screens/volume_title.hpp"

namespace oq::game {

std::string volume_title(const Game& game) {
    return "ORBITALQUIZ - " + game.volume.name;
}

std::string volume_title_bar(const Game& game) {
    return ' ' + volume_title(game) + ' ';
}

}  // namespace oq::game
