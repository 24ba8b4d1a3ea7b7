// The live region's words, from what the game tells.
#include "console/web/announcements.hpp"

#include <string_view>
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

std::string announcement_for(const Asked& asked) {
    if (asked.kind == AskKind::nothing || asked.others == OtherKeys::go_on) return {};
    std::string said;
    // Each piece a sentence of its own, so a screen reader pauses between them.
    const auto add = [&](const std::string& cp437, std::string_view close = "") {
        if (cp437.empty()) return;
        if (!said.empty()) said += ' ';
        said += cp437_to_utf8(cp437);
        said += close;
    };
    add(asked.question.status_line, ".");
    for (const std::string& line : asked.question.lines) add(line);
    add(asked.heading, ".");
    if (asked.kind != AskKind::question) add(asked.prompt);
    // The choices by their numbers; a yes or no is named in the prompt.
    for (const AskedKey& key : asked.keys) {
        if (key.key < '1' || key.key > '9') continue;
        add(std::string(1, static_cast<char>(key.key)) + ": " + key.meaning, ";");
    }
    if (asked.kind == AskKind::question) add(asked.prompt);
    return said;
}

}  // namespace oq::console::web
