// The player's terminal screen: terminfo, the window size, wcwidth, and one write a frame.
#include "console/terminal/terminal_screen.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cwchar>
#include <stdexcept>

#include "console/ansi/blink_phase.hpp"
#include "console/posix/write_all.hpp"
#include "console/terminal/terminfo_caps.hpp"

namespace oq::console::terminal {
namespace {

// The size assumed when neither the terminal nor terminfo tells it.
constexpr int kDefaultRows = 24, kDefaultCols = 80;

ansi::TerminalCaps caps_of(int fd) {
    ansi::TerminalCaps caps;
    if (!read_terminal_caps(nullptr, fd, caps))
        throw std::runtime_error("terminfo cannot drive this terminal");
    return caps;
}

// The locale draws the character one cell wide.
bool fits_one_cell(char32_t unicode) {
    return ::wcwidth(static_cast<wchar_t>(unicode)) == 1;
}

ansi::ScreenRenderer make_renderer(int fd, bool utf8) {
    const ansi::TerminalCaps caps = caps_of(fd);
    winsize size{};
    const bool known = ::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0;
    const int rows = known ? size.ws_row : caps.size_rows > 0 ? caps.size_rows : kDefaultRows;
    const int cols = known ? size.ws_col : caps.size_cols > 0 ? caps.size_cols : kDefaultCols;
    return ansi::ScreenRenderer(caps, ansi::make_glyph_table(utf8, fits_one_cell), rows, cols);
}

}  // namespace

TerminalScreen::TerminalScreen(int out_fd, bool utf8)
    : out_fd_(out_fd), renderer_(make_renderer(out_fd, utf8)) {}

void TerminalScreen::draw(const Frame& frame) {
    posix::write_all(out_fd_, renderer_.render(ansi::in_blink_phase(frame)));
}

}  // namespace oq::console::terminal
