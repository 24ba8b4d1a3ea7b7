// The pixel renderer's cost: a whole 720x400 picture, and a frame in which one cell changed (the
// answer prompt's animation), in the pixels the canvas and the window copy.
#pragma once

namespace oq::bench {

struct PixelRenderCost {
    double whole_frame_us = 0;   // median time to draw every cell
    double one_cell_us = 0;      // median time of a frame with one changed cell
    double one_cell_pixels = 0;  // pixels the device copies after that frame
};

PixelRenderCost measure_pixel_render();

}  // namespace oq::bench
