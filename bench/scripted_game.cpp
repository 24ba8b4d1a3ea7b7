// The player of the game tests (support/game_session) plays once while its keys are recorded
// with their moments; the replays then run the same game on a plain scripted device, so the
// player's own work of reading the screen and finding the answer is not in the figure.
#include "scripted_game.hpp"

#include <time.h>

#include "console/scripted/scripted_device.hpp"
#include "engine/run_game.hpp"
#include "support/game_session.hpp"

namespace oq::bench {
namespace {

using console::Key;
using console::Micros;
using console::Millis;

constexpr std::uint64_t kSeed = 7;

struct TimedKey {
    Millis at;
    Key key;
};

// The answering player, noting every key the game takes and when.
class RecordingPlayer : public game::testing::PlayerDevice {
  public:
    RecordingPlayer() : PlayerDevice(kSeed, [](int) { return game::testing::Move::right; }) {}

    std::optional<Key> poll_key_us(Micros wait_us) override {
        auto key = PlayerDevice::poll_key_us(wait_us);
        if (key) taken.push_back({now(), *key});
        return key;
    }

    std::vector<TimedKey> taken;
};

double thread_cpu_ms() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

ScriptedGameCost measure_scripted_game(int replays) {
    ScriptedGameCost cost;
    RecordingPlayer player;
    game::testing::script_opening(player.keys());  // colour, sound on, answers revealed
    if (game::run_game(player) != 0) return cost;
    cost.questions = player.turns_answered();
    cost.frames = player.frames_presented();
    cost.virtual_minutes = static_cast<double>(player.now()) / 60'000.0;

    cost.replayed_exactly = true;
    for (int i = 0; i < replays; ++i) {
        console::ScriptedDevice device(kSeed);
        for (const TimedKey& k : player.taken) device.keys().at(k.at, k.key);
        const double start = thread_cpu_ms();
        const int exit_code = game::run_game(device);
        cost.cpu_ms.push_back(thread_cpu_ms() - start);
        cost.replayed_exactly = cost.replayed_exactly && exit_code == 0 &&
                                device.frames_presented() == player.frames_presented() &&
                                device.now() == player.now() &&
                                device.screen_text() == player.screen_text();
    }
    return cost;
}

}  // namespace oq::bench
