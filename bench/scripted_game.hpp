// The CPU a whole 100-question game costs on the scripted device: the game logic alone, with
// virtual time, no terminal and no player to read the screens.
#pragma once

#include <vector>

namespace oq::bench {

struct ScriptedGameCost {
    bool replayed_exactly = false;  // the replayed game showed what the recorded one showed
    int questions = 0;
    int frames = 0;
    double virtual_minutes = 0;
    std::vector<double> cpu_ms;  // one per replay
};

// Records a game in which a player answers all 100 questions right, then replays its keys at
// their recorded moments `replays` times and times each replay.
ScriptedGameCost measure_scripted_game(int replays);

}  // namespace oq::bench
