// Changed cells to rectangles: runs, gaps, runs joined down the rows.
#include "console/pixels/changed_cells.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace oq::console::pixels {
// Rectangles print as column, row, width, height when a comparison fails.
void PrintTo(const CellRect& r, std::ostream* out) {
    *out << '{' << r.column << ", " << r.row << ", " << r.width << ", " << r.height << '}';
}

namespace {

// The order of `rects` counts too: the test compares whole vectors, and in these cases the
// rectangles come by top row, then by column.
struct RectCase {
    std::string name;
    std::vector<std::pair<int, int>> cells;  // changed (column, row), 0-based
    std::vector<CellRect> rects;
};

TEST(ChangedRects, CoverTheChangedCellsWithFewRectangles) {
    std::vector<std::pair<int, int>> all;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) all.emplace_back(x, y);
    }
    // Joining trades a few unchanged cells for fewer rectangles. Changed columns 5 and 8 leave two
    // cells between them and give one rectangle of width 8 - 5 + 1 = 4; columns 5 and 9 leave
    // three and stay apart. Down the rows, a run joins the one above when column and width match;
    // a wider run or an unchanged row between starts a new rectangle.
    const std::vector<RectCase> cases = {
        {"nothing", {}, {}},
        {"one cell", {{5, 3}}, {{5, 3, 1, 1}}},
        {"a gap of two is redrawn", {{5, 3}, {8, 3}}, {{5, 3, 4, 1}}},
        {"a gap of three splits", {{5, 3}, {9, 3}}, {{5, 3, 1, 1}, {9, 3, 1, 1}}},
        {"a run at the row's end", {{78, 0}, {79, 0}}, {{78, 0, 2, 1}}},
        {"the same run down three rows",
         {{5, 3}, {6, 3}, {5, 4}, {6, 4}, {5, 5}, {6, 5}},
         {{5, 3, 2, 3}}},
        {"a wider run below starts anew",
         {{5, 3}, {6, 3}, {5, 4}, {6, 4}, {7, 4}},
         {{5, 3, 2, 1}, {5, 4, 3, 1}}},
        {"two columns side by side",
         {{0, 0}, {10, 0}, {0, 1}, {10, 1}},
         {{0, 0, 1, 2}, {10, 0, 1, 2}}},
        {"a row between breaks the join", {{2, 0}, {2, 2}}, {{2, 0, 1, 1}, {2, 2, 1, 1}}},
        {"the whole screen", all, {{0, 0, 80, 25}}},
    };
    for (const RectCase& c : cases) {
        ChangedMask mask{};
        // The mask is flat, row after row: cell (5, 3) is element 3 * 80 + 5 = 245.
        for (auto [x, y] : c.cells) mask[y * kScreenWidth + x] = true;
        EXPECT_EQ(changed_rects(mask), c.rects) << c.name;
    }
}

}  // namespace
}  // namespace oq::console::pixels
