// Stand-in until the pixel renderer arrives: each cell in its background colour.
#include "console/window/frame_picture.hpp"

#include <algorithm>

namespace oq::console::window {

FramePicture::FramePicture() : pixels_(kPictureWidth * kPictureHeight, 0) {}

std::vector<PixelRect> FramePicture::draw(const Frame& frame) {
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const Cell& c = frame.at(x / 9 + 1, y / 16 + 1);
            pixels_[y * kPictureWidth + x] = static_cast<std::uint8_t>(
                c.ch == ' ' ? background_of(c.attr) : foreground_of(c.attr));
        }
    }
    border_ = frame.border;
    drawn_ = true;
    return {{0, 0, kPictureWidth, kPictureHeight}};
}

}  // namespace oq::console::window
