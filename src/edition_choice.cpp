// The edition a run plays, from the command line and what the program was started in.
#include "edition_choice.hpp"

#include <string_view>

namespace oq {

EditionChoice choose_edition(bool plain_asked, const char* term, bool input_is_terminal,
                             bool output_is_terminal) {
    if (plain_asked) return {true, {}};
    if (!input_is_terminal || !output_is_terminal) {
        return {true, "plain text (not on a terminal); run it in one for the full screen"};
    }
    if (term == nullptr || *term == '\0') {
        return {true, "plain text (TERM is not set); set TERM for the full screen"};
    }
    if (std::string_view(term) == "dumb") {
        return {true, "plain text (TERM=dumb); the full screen needs a terminal like xterm"};
    }
    return {};
}

}  // namespace oq
