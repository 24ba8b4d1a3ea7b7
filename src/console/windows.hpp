// Framed pop-up windows that save and restore the screen under them, and positioned writes.
// Coordinates are absolute screen positions; nothing here changes the console's text window or
// current attribute, and only close_window moves the cursor.
#pragma once

#include <string_view>
#include <vector>

#include "console/console.hpp"

namespace oq::console {

class WindowKit {
  public:
    static constexpr int kMaxOpenWindows = 10;

    enum ErrorCode { kNoError = 0, kTooManyWindows = 1, kBadRectangle = 2 };

    explicit WindowKit(Console& console) : console_(console) {}

    void open_window(int x1, int y1, int x2, int y2, int fore, int back, int frame_style);
    // The same window, drawn small around its centre and grown to full size with short pauses.
    void open_growing_window(int x1, int y1, int x2, int y2, int fore, int back, int frame_style);
    void close_window();
    void write_at(int x, int y, int fore, int back, std::string_view text);
    void write_centered(int y, int fore, int back, std::string_view text);
    void cursor_off();

    int open_count() const { return static_cast<int>(saved_.size()); }
    // Set by a failed open; the game never reads it.
    int error_code() const { return error_; }

  private:
    struct SavedArea {
        int x1, y1, x2, y2;  // the saved rectangle, shadow included, clipped to the screen
        std::vector<Cell> cells;
        int cursor_x, cursor_y;
        CursorShape cursor;
    };

    bool begin_open(int x1, int y1, int x2, int y2, int frame_style);
    void draw_box(int x1, int y1, int x2, int y2, Attribute attr, int frame_style);
    void draw_shadow(int x1, int y1, int x2, int y2, int frame_style);

    Console& console_;
    std::vector<SavedArea> saved_;
    int error_ = kNoError;
};

}  // namespace oq::console
