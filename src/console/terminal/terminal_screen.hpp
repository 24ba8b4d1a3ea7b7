// Draws the console's frames on the player's terminal: its capabilities from terminfo, its size,
// which glyphs it can show, and one write a frame. It never reads keys and never gives the
// terminal back (terminal_restore does).
#pragma once

#include <string>

#include "console/ansi/screen_renderer.hpp"
#include "console/screen_types.hpp"

namespace oq::console::terminal {

class TerminalScreen {
  public:
    // Reads the terminal's capabilities for the terminal on `out_fd`; nothing is sent until the
    // first draw. `utf8` says the locale can show Unicode; otherwise every glyph is drawn as its
    // ASCII stand-in. Throws std::runtime_error when terminfo does not know the terminal.
    TerminalScreen(int out_fd, bool utf8);
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    // Shows `frame`, sending only the difference to what the terminal shows now.
    void draw(const Frame& frame);

    // The terminal has a new size, or was handed to something else for a while: the next draw
    // sends everything again.
    void resize(int rows, int cols) { renderer_.resize(rows, cols); }
    void repaint_all() { renderer_.repaint_all(); }

    int rows() const { return renderer_.rows(); }
    int cols() const { return renderer_.cols(); }
    ansi::ColorDepth color_depth() const { return renderer_.caps().depth; }

    std::string leave_sequence() const { return renderer_.leave_sequence(); }
    // The screen as last shown, printed on the player's screen after it is given back.
    std::string last_screen() const { return renderer_.last_screen(); }
    std::string enter_sequence() const { return renderer_.enter_sequence(); }
    bool has_alternate_screen() const { return renderer_.has_alternate_screen(); }

  private:
    int out_fd_;
    ansi::ScreenRenderer renderer_;
};

}  // namespace oq::console::terminal
