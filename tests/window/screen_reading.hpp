// Reads a window's screenshot back into what it shows: where the picture is, whether it equals
// the renderer's picture of a frame, and the text of its cells (the 9x16 glyphs matched exactly,
// as the pixels are exact), so tests and benchmarks can follow a game by its words.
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

// The picture's place in the screenshot's window.
console::window::Placement placement_in(
    const Screenshot& shot, console::window::Aspect aspect = console::window::Aspect::square);

// The 25 rows of what the window shows, one line each.
std::string screen_text(const Screenshot& shot,
                        console::window::Aspect aspect = console::window::Aspect::square);

bool shows_text(const WindowSession& window, const std::string& words);

// Presses `key` on the screen that shows `here` once it has stopped changing, and waits for the
// screen that shows `next`. A key typed while the game was still drawing can be flushed before
// its prompt reads: as a player would, the key is pressed again while `here` still shows.
::testing::AssertionResult press_for(WindowSession& window, const std::string& key,
                                     const std::string& here, const std::string& next);

}  // namespace oq::testing
