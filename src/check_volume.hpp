// orbitalquiz --check-volume FILE [--show]: a volume's errors and warnings as a compiler writes
// them, and with --show each question as the screen will show it.
#pragma once

#include <ostream>
#include <string>

namespace oq {

// Everything the check finds goes to `out`, in the file's order, so that a pager or an editor
// reads one list; `err` only says when the file cannot be read. 1 when the file has errors or
// cannot be read, 0 otherwise (warnings or not).
int check_volume_command(const std::string& path, bool show, std::ostream& out, std::ostream& err);

}  // namespace oq
