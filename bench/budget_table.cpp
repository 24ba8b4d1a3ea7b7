// Prints the budget table as aligned text columns.
#include "budget_table.hpp"

#include <algorithm>
#include <cstdio>

namespace oq::bench {

// Turns the collected rows into text and into one verdict. print goes through the rows twice,
// first to find the widest entry of each column, starting from the header words' lengths, then to
// write them padded; all_met applies the same reading of a row as the marks do.
void BudgetTable::print() const {
    std::size_t figure_width = 6, value_width = 5, budget_width = 6;
    for (const Row& row : rows_) {
        figure_width = std::max(figure_width, row.figure.size());
        value_width = std::max(value_width, row.value.size());
        budget_width = std::max(budget_width, row.budget.size());
    }
    const auto line = [&](const std::string& figure, const std::string& value,
                          const std::string& budget, const std::string& mark) {
        std::printf("%-*s  %*s  %-*s  %s\n", static_cast<int>(figure_width), figure.c_str(),
                    static_cast<int>(value_width), value.c_str(), static_cast<int>(budget_width),
                    budget.c_str(), mark.c_str());
    };
    line("figure", "value", "budget", "");
    for (const Row& row : rows_) {
        std::string mark;
        // The outer test asks whether there is a measurement at all, the inner one reads its
        // result.
        if (!row.budget.empty()) mark = !row.met ? "not measured" : *row.met ? "pass" : "FAIL";
        line(row.figure, row.value, row.budget, mark);
    }
}

bool BudgetTable::all_met() const {
    return std::all_of(rows_.begin(), rows_.end(), [](const Row& row) {
        // An unmeasured figure counts as missed; a note never does.
        return row.budget.empty() || row.met.value_or(false);
    });
}

std::string format(const char* pattern, double value) {
    // The pattern must hold one conversion for a double. Longer text is cut to 63 characters.
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace oq::bench
