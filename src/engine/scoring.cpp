// The final score, its rank line and the notice for an assisted game.
#include "engine/scoring.hpp"

#include <algorithm>
#include <string>

#include "console/centring.hpp"
#include "screens/presentation.hpp"

namespace oq::game {
namespace {

using RankLine = BoundedText<69>;

constexpr int kRankRow = 7;
constexpr int kNoticeColumn = 8;
constexpr int kNoticeRow = 8;
}  // namespace

std::string_view rank_title(std::int16_t points) {
    const auto band = std::find_if(rank_table.begin(), rank_table.end(), [&](const RankBand& b) {
        return b.low <= points && points <= b.high;
    });
    if (band != rank_table.end()) return band->title;
    // No game scores outside 0..130; keep the nearest end of the table all the same.
    return points > 0 ? rank_table.front().title : rank_table.back().title;
}

std::string_view rank_title(std::int16_t points, const Volume& volume) {
    if (!volume.has_rank_titles()) return rank_title(points);
    const std::string_view ours = rank_title(points);
    const auto band = std::find_if(rank_table.begin(), rank_table.end(),
                                   [&](const RankBand& b) { return b.title == ours; });
    // The table runs from the highest band down; a volume's titles from the lowest up.
    const auto from_top = static_cast<std::size_t>(band - rank_table.begin());
    return volume.rank_titles[rank_table.size() - 1 - from_top];
}

std::string rank_line(std::int16_t points, const Volume& volume) {
    return std::string(RankLine("With " + std::to_string(points) + " points, your rank is " +
                                std::string(rank_title(points, volume)) + "!"));
}

void show_rank(Game& game) {
    GameState& s = game.state;
    auto& con = game.con;
    s.points = static_cast<std::int16_t>(s.correct_count + s.credits);
    const std::string line = rank_line(s.points, game.volume);

    fore(game, 11, 9);
    back(game, 0, 0);
    con.goto_xy(console::centred_column(line), kRankRow);
    con.write_text(line);
    con.write_line();

    if (s.assisted) {
        con.goto_xy(kNoticeColumn, kNoticeRow);
        fore(game, 10, 7);
        con.write_text(kAssistedNotice);
        con.write_line();
    }
}

}  // namespace oq::game
