// The bytes a whole screen change should take: the text of the cells that changed, plus one
// colour change for every run of equal colours among them (in reading order), each as the
// shortest SGR sequence that sets its colours and attributes.
#pragma once

#include <cstddef>
#include <vector>

#include "pty/terminal_view.hpp"

namespace oq::bench {

// Every cell of a terminal view, row by row.
using Snapshot = std::vector<testing::CellLook>;

Snapshot snapshot(const testing::TerminalView& view);

struct ChangeReference {
    std::size_t changed_cells = 0;
    std::size_t text_bytes = 0;
    std::size_t colour_runs = 0;
    std::size_t colour_bytes = 0;
    std::size_t bytes() const { return text_bytes + colour_bytes; }
};

ChangeReference change_reference(const Snapshot& before, const Snapshot& after);

}  // namespace oq::bench
