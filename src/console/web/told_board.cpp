// The board of told words under the screen.
#include "console/web/told_board.hpp"

#include "console/cp437.hpp"
#include "console/game_words_text.hpp"

namespace oq::console::web {

// Gathers told paragraphs until asked() receives AskKind::nothing, the sign of an answered wait.
// That only sets a flag: the old text stays until the next told() replaces it or the next real
// question clears it.
std::optional<std::string> ToldBoard::told(const Told& told) {
    if (answered_) text_.clear();
    answered_ = false;
    for (const std::string& paragraph : told_paragraphs(told)) {
        if (!text_.empty()) text_ += '\n';
        text_ += cp437_to_utf8(paragraph);
    }
    return text_;
}

std::optional<std::string> ToldBoard::asked(const Asked& asked) {
    if (asked.kind == AskKind::nothing) {
        answered_ = true;
        return std::nullopt;
    }
    if (!answered_ || text_.empty()) return std::nullopt;
    text_.clear();
    return text_;
}

}  // namespace oq::console::web
