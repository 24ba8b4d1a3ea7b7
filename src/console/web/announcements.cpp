// The live region's words, from what the game tells.
#include "console/web/announcements.hpp"

#include <variant>

#include "console/cp437.hpp"
#include "console/game_words_text.hpp"

namespace oq::console::web {

std::string announcement_for(const Told& told) {
    if (std::holds_alternative<ToldPage>(told)) return {};
    std::string said;
    for (const std::string& paragraph : told_paragraphs(told)) {
        if (!said.empty()) said += ' ';
        said += cp437_to_utf8(paragraph);
    }
    return said;
}

}  // namespace oq::console::web
