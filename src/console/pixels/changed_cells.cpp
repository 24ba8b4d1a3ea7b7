// Changed cells to rectangles.
#include "console/pixels/changed_cells.hpp"

namespace oq::console::pixels {

std::vector<CellRect> changed_rects(const ChangedMask& changed) {
    std::vector<CellRect> rects;
    // Rectangles that end on the previous row, open to extension by an identical run below.
    std::size_t open_from = 0;
    for (int row = 0; row < kScreenHeight; ++row) {
        const bool* cells = changed.data() + row * kScreenWidth;
        const std::size_t row_from = rects.size();
        for (int column = 0; column < kScreenWidth;) {
            if (!cells[column]) {
                ++column;
                continue;
            }
            int end = column + 1;  // one past the run's last changed cell
            for (int next = end; next < kScreenWidth && next <= end + kJoinedGap; ++next) {
                if (cells[next]) end = next + 1;
            }
            CellRect run{column, row, end - column, 1};
            bool extended = false;
            for (std::size_t i = open_from; i < row_from; ++i) {
                CellRect& above = rects[i];
                if (above.column == run.column && above.width == run.width &&
                    above.row + above.height == row) {
                    ++above.height;
                    extended = true;
                    break;
                }
            }
            if (!extended) rects.push_back(run);
            column = end;
        }
        // Only rectangles that reach this row stay open for the next one.
        std::size_t keep = open_from;
        for (std::size_t i = open_from; i < rects.size(); ++i) {
            if (rects[i].row + rects[i].height == row + 1) {
                keep = i;
                break;
            }
            keep = i + 1;
        }
        open_from = keep;
    }
    return rects;
}

}  // namespace oq::console::pixels
