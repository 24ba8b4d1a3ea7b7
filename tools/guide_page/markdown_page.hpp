// Turns the players' series guide (data/series-guide.md) into the static HTML page of the browser
// edition. It reads only the small part of Markdown the guide is written in:
//   - "# ", "## ", "### " headings (second-level ones get an id and a line in the contents);
//   - paragraphs, whose lines are joined;
//   - "- " items and "N. " items, an indented line continuing the item above it;
//   - tables of "|" rows, the first row the header, the "|---|" row under it skipped;
//   - **strong**, *emphasis* and `code` inside a line.
// Anything else is kept as paragraph text, escaped, so nothing of the guide is ever lost.
#pragma once

#include <string>
#include <string_view>

namespace oq::guide {

// The HTML of the blocks of `markdown`, one block per line of output, with no page around it.
std::string markdown_blocks(std::string_view markdown);

// A whole page: the first heading as its title, a link back to the game (index.html beside it),
// a list of contents for the second-level headings, and the blocks of `markdown`.
std::string guide_page(std::string_view markdown);

}  // namespace oq::guide
