// One problem found in a volume file, placed as a compiler places it (line and column), and the
// line it is printed as.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace oq::game {

enum class Severity { error, warning, accepted };

struct Diagnostic {
    Severity severity = Severity::error;
    int line = 1;    // 1-based
    int column = 1;  // 1-based, in characters
    std::string message;
    // Warnings only: the word an "# accepted:" comment names, the entry the warning stands in and
    // the other entry it names (0: none).
    std::string kind;
    int entry = 0;
    int other = 0;
};

// "FILE:LINE:COLUMN: error: message", as GNU tools write it, so editors can jump to it.
std::string format_diagnostic(std::string_view file, const Diagnostic& d);

int count_of(const std::vector<Diagnostic>& diagnostics, Severity severity);

}  // namespace oq::game
