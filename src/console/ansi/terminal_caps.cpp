// Fills in the templates of a TerminalCaps.
#include "console/ansi/terminal_caps.hpp"

#include "console/ansi/parameter_string.hpp"

namespace oq::console::ansi {

std::string TerminalCaps::fill(const std::string& templ, int p1, int p2) {
    return expand_parameters(templ, p1, p2);
}

}  // namespace oq::console::ansi
