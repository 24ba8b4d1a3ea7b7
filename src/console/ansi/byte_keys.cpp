// A terminal's bytes to keys, on the decoder's millisecond clock.
#include "console/ansi/byte_keys.hpp"

#include <algorithm>
#include <vector>

#include "console/cp437.hpp"

namespace oq::console::ansi {
namespace {

Millis decoder_time(Micros now_us) {
    return now_us / kMicrosPerMs;
}

}  // namespace

void ByteKeys::feed(std::span<const std::uint8_t> bytes, Micros now_us, KeyInput& input) {
    // Ctrl-C is never part of a longer sequence, so it is taken out before the decoder sees the
    // rest (a terminal sends it this way when its interrupt character was changed).
    if (std::find(bytes.begin(), bytes.end(), keys::kCtrlC) == bytes.end()) {
        decoder_.feed(bytes, decoder_time(now_us));
        return;
    }
    input.feed_break();
    std::vector<std::uint8_t> kept(bytes.begin(), bytes.end());
    std::erase(kept, keys::kCtrlC);
    decoder_.feed(kept, decoder_time(now_us));
}

std::optional<Key> ByteKeys::next(Micros now_us) {
    return decoder_.next(decoder_time(now_us));
}

std::optional<Micros> ByteKeys::completes_at_us() const {
    const auto deadline = decoder_.deadline();
    if (!deadline) return std::nullopt;
    return *deadline * kMicrosPerMs;
}

}  // namespace oq::console::ansi
