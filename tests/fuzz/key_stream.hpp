// The game fuzzer's input format: a seed, then keys with their arrival times, two or three bytes
// each, so that every byte string is a valid game and small changes make small differences.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "checked_game.hpp"

namespace oq::reliability {

struct FuzzedGame {
    std::uint64_t seed = 0;
    std::vector<StreamKey> keys;
};

// Bytes 0-3: the time-of-day seed (little-endian). Then per key:
//   what:  below 0xE0, one of the keys a player uses (see key_stream.cpp); from 0xE0, the next
//          byte is taken raw, as a character (even) or a scan code (odd);
//   when:  from 0xC0, typed ahead with the key before; below, after a wait of when² / 8 ms
//          (0 to 4.5 s).
// A key cut off at the end is dropped.
FuzzedGame parse_fuzzed_game(std::span<const std::uint8_t> bytes);

}  // namespace oq::reliability
