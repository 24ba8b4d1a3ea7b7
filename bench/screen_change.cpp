// Compares two snapshots cell by cell and prices the change as text and colour sequences.
#include "screen_change.hpp"

#include <string>

namespace oq::bench {
namespace {

using testing::CellLook;

bool same_colours(const CellLook& a, const CellLook& b) {
    return a.fg == b.fg && a.bg == b.bg && a.fg_index == b.fg_index && a.bg_index == b.bg_index &&
           a.bold == b.bold && a.blink == b.blink && a.underline == b.underline &&
           a.reverse == b.reverse;
}

bool same_cell(const CellLook& a, const CellLook& b) {
    return a.glyph == b.glyph && same_colours(a, b);
}

// One colour parameter: the 8 and 16 colour forms where the index allows, else the 256 form.
std::string colour_parameter(int index, int base, int bright_base) {
    if (index < 0) return std::to_string(base + 9);  // the terminal's default colour
    if (index < 8) return std::to_string(base + index);
    if (index < 16) return std::to_string(bright_base + index - 8);
    return std::to_string(base + 8) + ";5;" + std::to_string(index);
}

// The shortest SGR sequence that sets everything a cell's look needs.
std::size_t sgr_bytes(const CellLook& look) {
    std::string parameters =
        colour_parameter(look.fg_index, 30, 90) + ";" + colour_parameter(look.bg_index, 40, 100);
    if (look.bold) parameters += ";1";
    if (look.underline) parameters += ";4";
    if (look.blink) parameters += ";5";
    if (look.reverse) parameters += ";7";
    return parameters.size() + 3;  // ESC [ parameters m
}

}  // namespace

Snapshot snapshot(const testing::TerminalView& view) {
    Snapshot cells;
    cells.reserve(static_cast<std::size_t>(view.rows() * view.cols()));
    for (int y = 1; y <= view.rows(); ++y) {
        for (int x = 1; x <= view.cols(); ++x) cells.push_back(view.cell(x, y));
    }
    return cells;
}

ChangeReference change_reference(const Snapshot& before, const Snapshot& after) {
    ChangeReference reference;
    const CellLook* run_look = nullptr;
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) {
        if (same_cell(before[i], after[i])) continue;
        ++reference.changed_cells;
        reference.text_bytes += after[i].glyph.empty() ? 1 : after[i].glyph.size();
        if (run_look == nullptr || !same_colours(*run_look, after[i])) {
            ++reference.colour_runs;
            reference.colour_bytes += sgr_bytes(after[i]);
            run_look = &after[i];
        }
    }
    return reference;
}

}  // namespace oq::bench
