// The soak's random player. Five temperaments between them reach every ending: the assisted
// player (mostly the auto-answer key) completes games, the guesser loses its credits, the quitter
// confirms a quit, the browser leaves with q on the order page and the impatient one presses
// Ctrl-Break; all of them press stray keys and type ahead now and then.
#include "random_player.hpp"

#include <array>
#include <random>

namespace oq::reliability {
namespace {

using console::Key;

// Enough for a 100-turn game with its answers, continue keys, rejected keys and the screens
// around it; the checked game ends with Ctrl-Break if a stream runs out.
constexpr int kKeysPerGame = 700;

enum class Temperament { assisted, guesser, quitter, browser, impatient };
constexpr int kTemperaments = 5;

// Chances, in percent, of each kind of key; what is left over goes to stray keys.
struct KeyMix {
    int auto_answer;
    int digit;
    int quit;      // Q, q or Esc at the prompt
    int yes;       // y or Y
    int order_q;   // lowercase q
    int breaks10;  // Ctrl-Break, in tenths of a percent
};

constexpr std::array<KeyMix, kTemperaments> kMixes{{
    {80, 8, 0, 1, 0, 0},    // assisted: completes the game
    {2, 85, 0, 2, 0, 0},    // guesser: loses its credits
    {20, 40, 6, 10, 0, 0},  // quitter
    {10, 30, 0, 5, 15, 0},  // browser: q on the order page, before or after play
    {30, 40, 1, 5, 1, 4},   // impatient: Ctrl-Break at any moment
}};

Key stray_key(std::mt19937_64& rng) {
    constexpr std::array<Key, 8> kStray{Key::character(' '),
                                        Key::character('\r'),
                                        console::keys::esc,
                                        console::keys::up,
                                        console::keys::function_key(12),
                                        Key::character('c'),
                                        Key::character('m'),
                                        Key::character('n')};
    std::uniform_int_distribution<int> pick(0, 9);
    const int choice = pick(rng);
    if (choice < static_cast<int>(kStray.size())) return kStray[static_cast<std::size_t>(choice)];
    // Any byte at all, as a character or as a scan code.
    std::uniform_int_distribution<int> byte(0, 255);
    const auto b = static_cast<std::uint8_t>(byte(rng));
    return choice == 8 ? Key::character(b) : Key::scan(b);
}

console::Millis random_wait(std::mt19937_64& rng) {
    // Mostly a player's pace; sometimes long enough for an animation to run its course.
    std::uniform_int_distribution<int> percent(0, 99);
    const int p = percent(rng);
    if (p < 70) return std::uniform_int_distribution<console::Millis>(5, 400)(rng);
    if (p < 95) return std::uniform_int_distribution<console::Millis>(0, 4)(rng);
    return std::uniform_int_distribution<console::Millis>(400, 5000)(rng);
}

}  // namespace

std::vector<StreamKey> random_player_keys(std::uint64_t game_seed) {
    std::mt19937_64 rng(game_seed);
    const auto temperament = static_cast<Temperament>(game_seed % kTemperaments);
    const KeyMix& mix = kMixes[static_cast<std::size_t>(temperament)];
    std::uniform_int_distribution<int> per_mille(0, 999);
    std::uniform_int_distribution<int> digit('1', '4');

    std::vector<StreamKey> keys;
    keys.reserve(kKeysPerGame);
    for (int i = 0; i < kKeysPerGame; ++i) {
        StreamKey k;
        int roll = per_mille(rng);
        auto take = [&](int chance_per_mille) {
            roll -= chance_per_mille;
            return roll < 0;
        };
        if (take(mix.breaks10)) {
            k.is_break = true;
        } else if (take(mix.auto_answer * 10)) {
            k.key = Key::character(per_mille(rng) < 900 ? 'K' : 'k');
        } else if (take(mix.digit * 10)) {
            k.key = Key::character(static_cast<std::uint8_t>(digit(rng)));
        } else if (take(mix.quit * 10)) {
            constexpr char kQuitKeys[] = {'Q', 'q', 27};
            k.key = Key::character(static_cast<std::uint8_t>(kQuitKeys[per_mille(rng) % 3]));
        } else if (take(mix.yes * 10)) {
            k.key = Key::character(per_mille(rng) < 500 ? 'y' : 'Y');
        } else if (take(mix.order_q * 10)) {
            k.key = Key::character('q');
        } else {
            k.key = stray_key(rng);
        }
        // One key in twenty is typed ahead with the one before it.
        if (i > 0 && per_mille(rng) < 50) {
            k.arrival = StreamKey::Arrival::with_previous;
        } else {
            k.wait_ms = random_wait(rng);
        }
        keys.push_back(k);
    }
    return keys;
}

}  // namespace oq::reliability
