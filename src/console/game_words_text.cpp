// The game's words told as paragraphs.
#include "console/game_words_text.hpp"

#include <type_traits>
#include <utility>

namespace oq::console {
namespace {

// Empty text is dropped here, so callers can pass a field the game left blank without testing it
// first.
void add(std::vector<std::string>& out, std::string text) {
    if (!text.empty()) out.push_back(std::move(text));
}

}  // namespace

std::vector<std::string> told_paragraphs(const Told& told) {
    std::vector<std::string> out;
    std::visit(
        [&](const auto& t) {
            using T = std::decay_t<decltype(t)>;
            // The type is chosen at compile time, so each branch may use members only its own type
            // has.
            if constexpr (std::is_same_v<T, ToldPage>) {
                add(out, t.title);
                for (const std::string& p : t.paragraphs) add(out, p);
            } else if constexpr (std::is_same_v<T, ToldVerdict>) {
                add(out, t.verdict);
                add(out, t.bonus_fact);
                // Tested here because the joined text holds at least ": ", so add() would never
                // find it empty.
                if (!t.revealed_answer.empty())
                    add(out, t.revealed_title + ": " + t.revealed_answer);
            } else if constexpr (std::is_same_v<T, ToldEnd>) {
                add(out, t.headline);
                add(out, t.rank_line);
                add(out, t.notice);
            } else {
                // Every remaining alternative lands here and must have a `text` member, or this
                // does not compile.
                add(out, t.text);
            }
        },
        told);
    return out;
}

}  // namespace oq::console
