// A volume: the hundred entries a game is played with, the name the screens give it, its rank
// titles and its reading. Ours is compiled in; any other is read from a file at start-up.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/question_bank.hpp"

namespace oq::game {

// The status bar has columns 2-27 for "ORBITALQUIZ - " and the name before "Question:".
inline constexpr std::size_t kVolumeNameMax = 12;
// The rank line "With 130 points, your rank is TITLE!" keeps within its 69 characters.
inline constexpr std::size_t kRankTitleMax = 38;
inline constexpr std::size_t kGuideMax = 200;
inline constexpr int kRankCount = 15;
inline constexpr std::size_t kVolumeFileMax = 1024 * 1024;

// The seven texts of one entry, in code page 437.
struct VolumeEntry {
    std::string line1;
    std::string line2;                   // empty for a one-line question
    std::array<std::string, 4> answers;  // 3 and 4 empty in a two-choice entry
    std::string bonus_fact;
};

struct Volume {
    std::string name;  // as the screens show it, "VOLUME I" for ours
    // rank1 (the lowest band, 0 points) to rank15 (120 points and more); all empty: the game's
    // own titles.
    std::array<std::string, kRankCount> rank_titles;
    std::string guide;  // a link or a file name of the volume's reading; may be empty
    std::array<VolumeEntry, kQuestionCount> entries;
    // Of the file's bytes; 0 for the compiled-in volume, whose saved game keeps its old place.
    std::uint64_t content_hash = 0;

    bool has_rank_titles() const { return !rank_titles[0].empty(); }
    bool is_ours() const { return content_hash == 0; }
    const VolumeEntry& entry(int number) const {
        return entries[static_cast<std::size_t>(number - 1)];
    }
};

// The header of data/questions.txt, compiled in beside bank_texts.
struct VolumeHeader {
    std::string_view name;
    std::array<std::string_view, kRankCount> rank_titles;
    std::string_view guide;
};
extern const VolumeHeader our_volume_header;

// The compiled-in volume, made once from bank_texts and the header of data/questions.txt.
const Volume& our_volume();

// FNV-1a over the file's bytes: what ties a saved game to the volume it was played with.
std::uint64_t volume_hash(std::string_view bytes);

// The title's numeral of a name "VOLUME I" to "VOLUME X" ("I" to "X"); empty for any other name.
std::string_view volume_numeral(std::string_view name);

}  // namespace oq::game
