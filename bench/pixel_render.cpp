// Times the pixel renderer on a question-like screen of many colours.
#include "pixel_render.hpp"

#include <algorithm>
#include <chrono>
#include <vector>

#include "console/pixels/frame_renderer.hpp"

namespace oq::bench {
namespace {

constexpr int kSamples = 200;

// A busy screen: a double frame, rows of text in changing colours, a blinking line.
console::Frame question_like_frame() {
    console::Frame frame;
    for (int y = 1; y <= console::kScreenHeight; ++y) {
        for (int x = 1; x <= console::kScreenWidth; ++x) {
            const bool edge = x == 1 || x == 80 || y == 1 || y == 25;
            // Inside the frame the remainder by 58 keeps the codes between 'A' and 'z'. At column
            // 16, row 2 it is 114 % 58 = 56, which gives 'y'.
            const auto ch = static_cast<std::uint8_t>(edge ? (y == 1 || y == 25 ? 0xCD : 0xBA)
                                                           : 'A' + (x * 7 + y) % 58);
            // The low four bits run from 9 to 15 and change every eight columns and on every row;
            // column 16, row 2 gets 9 + 4 = 13, so 0x1D.
            const auto attr = static_cast<console::Attribute>(0x10 | (9 + (x / 8 + y) % 7) |
                                                              (y == 20 ? 0x80 : 0));
            frame.at(x, y) = {ch, attr};
        }
    }
    frame.cursor = {32, 0};
    return frame;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // For the 200 samples this is the upper of the two middle values. The list must not be empty.
    return values[values.size() / 2];
}

template <typename Render>
double median_us(Render&& render) {
    std::vector<double> times;
    for (int i = 0; i < kSamples; ++i) {
        const auto start = std::chrono::steady_clock::now();
        render(i);
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    return median(times);
}

}  // namespace

PixelRenderCost measure_pixel_render() {
    using console::pixels::FrameRenderer;
    console::Frame frame = question_like_frame();
    FrameRenderer renderer;
    PixelRenderCost cost;
    cost.whole_frame_us = median_us([&](int) {
        // Without this, every call after the first would find the frame unchanged and have next to
        // nothing to draw.
        renderer.invalidate();
        renderer.render(frame);
    });
    // The answer prompt's half-block glyph at column 30, row 10, turning every frame.
    cost.one_cell_us = median_us([&](int i) {
        // Cycles through 0xDC to 0xDF, so each call differs from the last in exactly this cell.
        // The renderer already holds the rest from the measurement above.
        frame.at(30, 10).ch = static_cast<std::uint8_t>(0xDC + i % 4);
        const auto changes = renderer.render(frame);
        double pixels = 0;
        for (const auto& r : changes.rects) pixels += double(r.width) * r.height;
        cost.one_cell_pixels = pixels;
    });
    return cost;
}

}  // namespace oq::bench
