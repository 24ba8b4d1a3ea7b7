// The checks a reviewer makes of a volume, as warnings placed at their line and column: one entry
// giving away another's answer, a question asked twice, a wrong answer worn out by repetition, a
// two-choice entry the shape does not call for, a fact that restates its question. A warning the
// author accepted in a comment ("# accepted: KIND entry N: why") is listed as accepted.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/volume_parser.hpp"

namespace oq::game {

// The warnings of a volume that was read without errors, in no particular order.
std::vector<Diagnostic> review_volume(const Volume& volume,
                                      const std::array<EntryPlaces, kQuestionCount>& places);

struct CheckedVolume {
    std::optional<Volume> volume;  // set when the file has no error
    // Errors, warnings and accepted warnings, by line and column.
    std::vector<Diagnostic> diagnostics;
};

// Reads the file and, when it has no errors, reviews it; accepted warnings are marked so.
CheckedVolume check_volume(std::string_view bytes);

}  // namespace oq::game
