// Decoding the game fuzzer's bytes into a seed and a stream of keys.
#include "key_stream.hpp"

#include <array>

namespace oq::reliability {
namespace {

using console::Key;
namespace keys = console::keys;

constexpr std::uint8_t kRawKey = 0xE0;
constexpr std::uint8_t kTypedAhead = 0xC0;
constexpr int kSeedBytes = 4;

struct Pressable {
    Key key;
    bool is_break = false;
};

constexpr Pressable ch(char c) {
    return {Key::character(static_cast<std::uint8_t>(c))};
}

// The keys the game's screens answer, the answers twice over and the auto-answer key three
// times so that long games are common; one Ctrl-Break among them.
constexpr std::array kPressables{
    ch('1'),
    ch('2'),
    ch('3'),
    ch('4'),
    ch('1'),
    ch('2'),
    ch('3'),
    ch('4'),
    ch('K'),
    ch('K'),
    ch('k'),
    ch('Q'),
    ch('q'),
    ch('y'),
    ch('Y'),
    ch('n'),
    ch('N'),
    ch('c'),
    ch('C'),
    ch('m'),
    ch('M'),
    ch(' '),
    ch('\r'),
    ch('0'),
    ch('5'),
    ch('x'),
    ch('2'),
    ch('K'),
    Pressable{keys::esc},
    Pressable{keys::up},
    Pressable{keys::function_key(1)},
    Pressable{Key{}, true},
};

}  // namespace

FuzzedGame parse_fuzzed_game(std::span<const std::uint8_t> bytes) {
    FuzzedGame game;
    if (bytes.size() < kSeedBytes) return game;
    for (int i = 0; i < kSeedBytes; ++i) game.seed |= std::uint64_t{bytes[i]} << (8 * i);

    std::size_t at = kSeedBytes;
    while (at + 1 < bytes.size()) {
        StreamKey k;
        const std::uint8_t what = bytes[at++];
        if (what >= kRawKey) {
            const std::uint8_t raw = bytes[at++];
            k.key = (what & 1) != 0 ? Key::scan(raw) : Key::character(raw);
        } else {
            const Pressable& p = kPressables[what % kPressables.size()];
            k.key = p.key;
            k.is_break = p.is_break;
        }
        if (at >= bytes.size()) break;
        const std::uint8_t when = bytes[at++];
        if (when >= kTypedAhead) {
            k.arrival = StreamKey::Arrival::with_previous;
        } else {
            k.wait_ms = static_cast<console::Millis>(when) * when / 8;
        }
        game.keys.push_back(k);
    }
    return game;
}

}  // namespace oq::reliability
