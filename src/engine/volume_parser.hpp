// The one reader of volume files: data/questions.txt at build time and any volume at run time.
// UTF-8 in, code page 437 out, every problem at its line and column.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/volume.hpp"
#include "engine/volume_diagnostic.hpp"

namespace oq::game {

// The keys of an entry's seven texts, in the order of VolumeEntry.
inline constexpr std::array<std::string_view, 7> kEntryKeys = {
    "line1", "line2", "answer1", "answer2", "answer3", "answer4", "fact"};
inline constexpr int kLine1Text = 0, kLine2Text = 1, kFirstAnswerText = 2, kFactText = 6;

// Where a text of the file stands: the line and the column of its first character (one column
// per character, so the k-th character of the stored text is at column + k).
struct TextPlace {
    int line = 0;  // 0: the text was not given
    int column = 0;
};

// A "#" comment of an entry, its text after the "#".
struct EntryComment {
    int line = 0;
    std::string text;
};

struct EntryPlaces {
    int header_line = 0;  // the "== N ==" line
    std::array<TextPlace, 7> texts{};
    std::vector<EntryComment> comments;
};

struct ParsedVolume {
    std::optional<Volume> volume;  // set when the file has no error
    std::vector<Diagnostic> diagnostics;
    std::array<EntryPlaces, kQuestionCount> places{};  // entry n at index n - 1
};

// Reads a whole volume file. Never throws on any bytes; at most kMaxErrors errors are listed.
ParsedVolume parse_volume(std::string_view bytes);

inline constexpr std::size_t kMaxErrors = 50;

}  // namespace oq::game
