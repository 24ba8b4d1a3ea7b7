// bank_report: the maintainer's view of the question bank. Run it after changing data/.
//
//   bank_report            the loaded bank (texts as load_bank stores them), one line per entry
//   bank_report --source   the source texts, exactly as written in data/questions.txt
//
// Each entry is one tab-separated line: number, question line 1, question line 2, answers 1-4,
// bonus fact. A blank line and the shape figures of the bank follow (measured on the loaded bank,
// see engine/bank_shape.hpp), each with the supplied bank's figure and the entries concerned.
// Exit status: 0 when every figure matches the required shape, 1 when one differs, 2 on a usage
// error.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/bank_shape.hpp"
#include "engine/question_bank.hpp"

namespace {

// Tabs, line ends and other non-printable bytes would break the table; show them escaped.
std::string cell(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c <= 0x7E) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace oq::game;
    bool source = false;
    if (argc == 2 && std::string_view(argv[1]) == "--source") {
        source = true;
    } else if (argc != 1) {
        std::cerr << "usage: bank_report [--source]\n";
        return 2;
    }

    auto bank = std::make_unique<QuestionBank>();
    load_bank(*bank);
    const BankView view = source ? source_view() : stored_view(*bank);

    for (int n = 1; n <= kQuestionCount; ++n) {
        const EntryView& e = view[static_cast<std::size_t>(n - 1)];
        std::cout << n << '\t' << cell(e.line1) << '\t' << cell(e.line2);
        for (auto a : e.answers) std::cout << '\t' << cell(a);
        std::cout << '\t' << cell(e.bonus_fact) << '\n';
    }

    std::cout << '\n' << "Shape of the bank (measured on the loaded bank):\n";
    bool all_match = true;
    for (const ShapeFigure& f : measure_bank_shape(*bank)) {
        all_match = all_match && f.matches();
        std::cout << (f.matches() ? "  ok  " : "  DIFF") << "  " << f.name << ": " << f.value;
        if (!f.matches()) std::cout << " (required: " << f.expected << ")";
        if (!f.entries.empty() && f.entries.size() < kQuestionCount) {
            std::cout << "  [entries " << entry_list(f.entries) << "]";
        }
        std::cout << '\n';
    }
    std::cout << (all_match ? "Every figure matches the required shape.\n"
                            : "Some figures differ from the required shape.\n");
    return all_match ? 0 : 1;
}
