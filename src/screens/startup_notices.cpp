// The start-up dialog's notices, from the saved-game store, wrapped and centred.
#include "screens/startup_notices.hpp"

#include "console/centring.hpp"
#include "console/game_words.hpp"
#include "console/save_store.hpp"

namespace oq::game {

// Puts the saved-game store's messages on the start-up dialog as centred rows.
// show_startup_notices hands a message whole to the console, then has wrap_words cut it into lines
// and writes them downwards until the rows run out. wrap_words fills each line with as many words
// as fit and drops extra spaces; its width must be at least 1.
std::vector<std::string> wrap_words(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        if (word.empty()) continue;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        // Cuts off full lines until the rest fits; later words may still join that rest. At width
        // 5, "abcdefgh ij" gives "abcde", "fgh" and "ij".
        while (line.empty() && word.size() > width) {
            lines.emplace_back(word.substr(0, width));
            word.remove_prefix(width);
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

bool show_startup_notices(Game& game) {
    if (game.saves == nullptr) return false;
    const std::vector<std::string> notices = game.saves->notices();
    int row = kFirstNoticeRow;
    for (const std::string& notice : notices) {
        game.con.tell(console::ToldNotice{notice});
        for (const std::string& line : wrap_words(notice, kNoticeWidth)) {
            // Past the last row the line after the game still says it all.
            if (row > kLastNoticeRow) return true;
            game.con.goto_xy(console::centred_column(line), row++);
            game.con.write_text(line);
        }
        // A notice on rows 18 and 19 leaves 20 blank, so the next starts on 21.
        ++row;
    }
    return !notices.empty();
}

}  // namespace oq::game
