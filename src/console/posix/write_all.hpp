// Every byte of a write reaches its descriptor (the terminal, a saved game's file, standard
// output), whatever signals and non-blocking modes get in the way.
#pragma once

#include <cstddef>
#include <string_view>

namespace oq::console::posix {

// Writes all of `bytes` to `fd`. A write cut short by a signal goes on; a descriptor that some
// other program put in non-blocking mode is waited on until it takes more, for at most a second
// at a time. False when it takes nothing more (the terminal is gone, the pipe closed, stalled).
// Async-signal-safe: the terminal's restore calls it from signal handlers.
bool write_all(int fd, std::string_view bytes);

}  // namespace oq::console::posix
