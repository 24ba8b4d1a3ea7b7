// Fills in a terminfo parameterised string ("\E[%i%p1%d;%p2%dH") without the terminfo library,
// so the screen writer stays pure and also runs where there is no ncurses (the browser).
#pragma once

#include <string>
#include <string_view>

namespace oq::console::ansi {

// `templ` with the parameters %p1 and %p2 (and no others) filled in, as tparm would: %d %c %s
// with printf-style flags and widths, %i, %{n} and %'c' constants, %P/%g variables, arithmetic,
// bit and logic operators, and %? %t %e %; conditionals. A broken template yields what was
// expanded up to the fault; nothing in it can run past its end.
std::string expand_parameters(std::string_view templ, int p1, int p2 = 0);

}  // namespace oq::console::ansi
