// Centring the screen, and wording the too-small notice for narrow terminals.
#include "console/ansi/screen_layout.hpp"

#include <algorithm>
#include <sstream>

#include "console/screen_types.hpp"

namespace oq::console::ansi {
namespace {

// Words wrapped into lines of at most `width`; a word longer than a line is cut.
std::vector<std::string> wrap_words(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        if (static_cast<int>(word.size()) > width) word.resize(width);
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

Placement place_screen(int rows, int cols) {
    if (rows < kShortestRows || cols < kScreenWidth) return {};
    const int left = (cols - kScreenWidth) / 2;
    if (rows < kScreenHeight) return {true, left, 0, kScreenHeight - rows};
    return {true, left, (rows - kScreenHeight) / 2, 0};
}

std::vector<std::string> small_terminal_notice(int rows, int cols) {
    if (rows <= 0 || cols <= 0) return {};
    const std::string size_now = std::to_string(cols) + "x" + std::to_string(rows);
    const std::string needed = std::to_string(kScreenWidth) + "x" + std::to_string(kShortestRows);
    // The full wording where it fits, a compact one on very short terminals. The way out comes
    // last, so the sizes stay when only a line or two fit.
    const std::vector<std::vector<std::string>> wordings = {
        {"OrbitalQuiz needs a terminal of at least " + needed + ".",
         "This one is " + size_now + ".", "Please make it larger.",
         "Ctrl-C ends the game at any time."},
        {"Needs " + needed + ", now " + size_now + ".", "Ctrl-C ends the game."},
    };
    std::vector<std::string> lines;
    for (const auto& paragraphs : wordings) {
        lines.clear();
        for (const std::string& p : paragraphs) {
            for (std::string& l : wrap_words(p, cols)) lines.push_back(std::move(l));
        }
        if (static_cast<int>(lines.size()) <= rows) return lines;
    }
    lines.resize(rows);
    return lines;
}

}  // namespace oq::console::ansi
