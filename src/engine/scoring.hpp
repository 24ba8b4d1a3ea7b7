// The final score and the rank title it earns, shown on the end-of-game screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/game_state.hpp"

namespace oq::game {

struct RankBand {
    std::int16_t low;   // inclusive
    std::int16_t high;  // inclusive
    std::string_view title;
};

// The fifteen bands, highest first. The two é of the lowest title are code page 437 (0x82).
inline constexpr std::array<RankBand, 15> rank_table{{
    {120, 999, "Chief of Skyguard Operations"},
    {114, 119, "Admiral"},
    {104, 113, "Commodore"},
    {95, 103, "Starship Captain"},
    {85, 94, "Starbase Commander"},
    {75, 84, "Lieutenant Commander"},
    {65, 74, "Science Officer"},
    {55, 64, "Security Chief"},
    {45, 54, "Helmsman"},
    {35, 44, "Captain of the Kestrel Seven"},
    {25, 34, "Transporter Operator"},
    {17, 24, "Captain's Yeoman"},
    {8, 16, "Mess Hall Cook"},
    {1, 7, "Academy Drop Out"},
    {0, 0, "Zeb Quarrow Prot\x82g\x82"},
}};

// The title of the band that holds `points`.
std::string_view rank_title(std::int16_t points);
// The same band's title in a volume: its own rank1 (0 points) to rank15 (120 and more), or ours.
std::string_view rank_title(std::int16_t points, const Volume& volume);

// The end screen's line of points and rank: "With 42 points, your rank is Helmsman!".
std::string rank_line(std::int16_t points, const Volume& volume = our_volume());

// Shown under the rank after a game played with the auto-answer key.
inline constexpr std::string_view kAssistedNotice =
    "*** YOU TOOK ADVANTAGE OF THE CHEAT KEY TO OBTAIN THIS SCORE! ***";

// Sets points to the right answers plus the credits left and writes the rank line on row 7, and
// on row 8 the notice for a game played with the auto-answer key.
void show_rank(Game& game);

}  // namespace oq::game
