// Drawn texts turned into the words the game tells and asks.
#include "screens/game_words.hpp"

#include <utility>

namespace oq::game {

// Words are judged after `words_of`, so the rows "a", "b", "", "c" give "a b" and "c"; leading or
// repeated blank rows add no empty paragraph.
std::vector<std::string> paragraphs_of(std::span<const std::string_view> rows) {
    std::vector<std::string> paragraphs;
    bool open = false;  // the last paragraph takes the next row
    for (const std::string_view row : rows) {
        const std::string words = console::words_of(row);
        if (words.empty()) {
            open = false;
            continue;
        }
        // `open` is true only once a paragraph has been pushed, so `back()` is never called on an
        // empty vector.
        if (open) {
            paragraphs.back() += ' ';
            paragraphs.back() += words;
        } else {
            paragraphs.push_back(words);
        }
        open = true;
    }
    return paragraphs;
}

// For "< Press any key. >" `first` is 2 and `last` is 15, which keeps the 14 characters between
// the marks.
std::string prompt_words(std::string_view drawn) {
    const auto first = drawn.find_first_not_of(" <");
    // With nothing but spaces and "<" there is no start, and `substr` would throw on `npos`.
    if (first == std::string_view::npos) return {};
    const auto last = drawn.find_last_not_of(" >");
    return std::string(drawn.substr(first, last - first + 1));
}

console::Asked asking(console::AskKind kind, std::string_view prompt,
                      std::vector<console::AskedKey> keys, console::OtherKeys others,
                      std::uint8_t default_key) {
    console::Asked asked;
    asked.kind = kind;
    asked.prompt = console::words_of(prompt);
    asked.keys = std::move(keys);
    asked.others = others;
    asked.default_key = default_key;
    return asked;
}

void ask_any_key(Game& game, std::string_view drawn) {
    // The defaults of `asking` apply: no named keys, and the others go on.
    game.con.ask(asking(console::AskKind::any_key, prompt_words(drawn)));
}

void tell_page(Game& game, std::string_view title, std::vector<std::string> paragraphs) {
    // Only the title goes through `words_of` here; the paragraphs are passed on as given.
    game.con.tell(console::ToldPage{console::words_of(title), std::move(paragraphs)});
}

}  // namespace oq::game
