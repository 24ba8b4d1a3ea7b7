// The volume's hash and the title's numerals.
#include "engine/volume.hpp"

#include <algorithm>
#include <array>

namespace oq::game {

// XOR comes before the multiplication, as FNV-1a requires; the product wraps modulo 2^64.
std::uint64_t volume_hash(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        // The cast keeps a byte of 0x80 or more from being sign-extended into the upper bits where
        // char is signed.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 0x100000001b3ull;
    }
    // 0 stands for the compiled-in volume.
    return hash == 0 ? 1 : hash;
}

// The rest of the name must match whole, so "VOLUME XI" gives an empty view. The result points at
// a literal, not into `name`.
std::string_view volume_numeral(std::string_view name) {
    constexpr std::string_view kWord = "VOLUME ";
    constexpr std::array<std::string_view, 10> kNumerals = {"I",  "II",  "III",  "IV", "V",
                                                            "VI", "VII", "VIII", "IX", "X"};
    if (!name.starts_with(kWord)) return {};
    const std::string_view numeral = name.substr(kWord.size());
    const auto found = std::find(kNumerals.begin(), kNumerals.end(), numeral);
    return found == kNumerals.end() ? std::string_view{} : *found;
}

}  // namespace oq::game
