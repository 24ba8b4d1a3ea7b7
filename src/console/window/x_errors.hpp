// Xlib's errors answered without ending the program: its own handler prints the error and exits,
// and SDL's X11 driver hands every error it does not expect on to whichever handler it found.
#pragma once

namespace oq::console::window {

// Installs the program's Xlib error handler, before SDL's video starts so that SDL keeps it as
// the handler it passes errors to and puts back at its end. Nothing happens without Xlib.
void keep_x_errors_from_ending_the_game();

}  // namespace oq::console::window
