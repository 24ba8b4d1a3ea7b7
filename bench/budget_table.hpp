// The benchmark's report: one row per figure with its value, its budget and a pass or fail mark,
// and rows without a budget that help read the others.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace oq::bench {

struct Row {
    std::string figure;
    std::string value;
    std::string budget;       // empty for a row that only helps read the others
    std::optional<bool> met;  // whether the value is within the budget; empty when not measured
};

class BudgetTable {
  public:
    void add(Row row) { rows_.push_back(std::move(row)); }
    // A row without a budget, indented under the figure it explains.
    void note(const std::string& figure, const std::string& value) {
        rows_.push_back({"  " + figure, value, "", std::nullopt});
    }
    void print() const;
    // True when every figure with a budget was measured and met it.
    bool all_met() const;

  private:
    std::vector<Row> rows_;
};

// A number with its unit, for the value and budget columns: format("%.2f ms", 1.5).
std::string format(const char* pattern, double value);

}  // namespace oq::bench
