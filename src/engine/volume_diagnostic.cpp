// The printed form of a diagnostic, and counting them.
#include "engine/volume_diagnostic.hpp"

#include <algorithm>

namespace oq::game {

std::string format_diagnostic(std::string_view file, const Diagnostic& d) {
    // An accepted warning is a note, as compilers write what they tell without blame.
    constexpr std::string_view kWords[] = {"error", "warning", "note: accepted"};
    return std::string(file) + ':' + std::to_string(d.line) + ':' + std::to_string(d.column) +
           ": " + std::string(kWords[static_cast<int>(d.severity)]) + ": " + d.message;
}

int count_of(const std::vector<Diagnostic>& diagnostics, Severity severity) {
    return static_cast<int>(
        std::count_if(diagnostics.begin(), diagnostics.end(),
                      [&](const Diagnostic& d) { return d.severity == severity; }));
}

}  // namespace oq::game
