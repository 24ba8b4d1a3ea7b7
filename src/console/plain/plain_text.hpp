// The game's code page 437 texts as the plain edition prints them: UTF-8 where the locale is
// UTF-8, readable ASCII stand-ins everywhere else, and never a control byte.
#pragma once

#include <string>
#include <string_view>

namespace oq::console::plain {

enum class OutputCharset { utf8, ascii };

// Appends `cp437` to `out` in `charset`.
void append_text(std::string& out, std::string_view cp437, OutputCharset charset);

}  // namespace oq::console::plain
