// The game played on the scripted device up to the wait of each scene.
#include "window_scenes.hpp"

#include <map>
#include <vector>

#include "console/scripted/scripted_device.hpp"
#include "engine/run_game.hpp"

namespace oq::testing {

std::optional<console::Frame> scene_frame(const std::string& scene) {
    // The keys that lead there: the start-up dialog, then a space for the title and the
    // instructions, 1 for the answer method and a space for the order page.
    static const std::map<std::string, std::vector<char>> kKeys = {
        {"title", {'c', 'n'}},
        {"question", {'c', 'n', ' ', ' ', '1', ' '}},
        {"order_mono", {'m', 'n', ' ', ' ', '1'}},
    };
    const auto keys = kKeys.find(scene);
    if (keys == kKeys.end()) return std::nullopt;
    console::ScriptedDevice device(20'260'101);
    for (const char key : keys->second) device.keys().after_wait(300, key);
    try {
        game::run_game(device);
    } catch (const console::ScriptExhausted&) {
        // The game waits for a key the script does not have: the scene is on screen.
    }
    return device.screen();
}

}  // namespace oq::testing
