// Reads a window's screenshot back into what it shows: where the picture is, whether it equals
// the renderer's picture of a frame, and the text of its cells (the 9x16 glyphs matched exactly,
// as the pixels are exact), so tests can follow a game by its words.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/pixels/frame_renderer.hpp"
#include "console/window/picture_placement.hpp"
#include "x_session.hpp"

namespace oq::testing {

// Whether the screenshot shows the renderer's picture at `placement`, each picture pixel a whole
// block of window pixels, and the border colour everywhere around it. Says where it differs.
::testing::AssertionResult shows_picture(const Screenshot& shot,
                                         const console::pixels::FrameRenderer& picture,
                                         const console::window::Placement& placement);

// The text of `length` cells from column x, row y (1-based) of the picture at `placement`, as
// code page 437 bytes; '?' for a cell that shows no glyph of the font.
std::string text_at(const Screenshot& shot, const console::window::Placement& placement, int x,
                    int y, int length);

}  // namespace oq::testing
