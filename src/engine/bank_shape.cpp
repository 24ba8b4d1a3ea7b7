// Measures the question bank against its required shape and the invariants of a well-formed bank.
#include "engine/bank_shape.hpp"

#include <algorithm>
#include <cstddef>

namespace oq::game {

namespace {

constexpr std::string_view kTrueFalse = "True or False:";
constexpr std::string_view kYesNo = "Yes or No:";
constexpr std::string_view kHint = "Hint:";

// The supplied bank's two-choice entries.
constexpr std::array<int, 4> kTwoChoiceNumbers = {2, 28, 47, 50};

// The emptiness test has to come first, because back() on an empty view is undefined. An empty
// text ends in no character at all.
bool ends_with(std::string_view text, char c) {
    return !text.empty() && text.back() == c;
}

bool contains(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}

// Both of the last two answers must be empty. An entry with just one of them empty is not a
// two-choice entry here; the figure on empty answers near the end of measure_shape picks it up.
bool is_two_choice(const EntryView& e) {
    return e.answers[2].empty() && e.answers[3].empty();
}

std::size_t count_of(std::string_view text, char c) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

// Runs of underscores in a line: (start, length) of each.
std::vector<std::pair<std::size_t, std::size_t>> underscore_runs(std::string_view line) {
    // Starts count from 0: "a __ b___" gives (2, 2) and (6, 3). A line without underscores gives
    // an empty list.
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] != '_') {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < line.size() && line[i] == '_') ++i;
        runs.emplace_back(start, i - start);
    }
    return runs;
}

// A byte above 0x7F fails whether char is signed or not: as a negative value it is below 0x20, as
// a positive one above 0x7E. An empty text passes.
bool printable_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

bool padded(std::string_view text) {
    return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

// A text ends in a closing double quote: its last character is '"' and it closes the quote
// opened before it (an even number of double quotes in all).
bool ends_in_closing_quote(std::string_view text) {
    // The even count tells a closing quote from an opening or stray one: He said "no" holds two
    // and passes, while a text ending in 5" with no other quote holds one and fails.
    return ends_with(text, '"') && count_of(text, '"') % 2 == 0;
}

// Collects the figures in the order they are reported.
class Figures {
  public:
    // A count of entries for which pred holds.
    template <typename Pred>
    void count(std::string name, int expected, const BankView& bank, Pred pred) {
        // The braces fill name, value, expected value and entry list in that order. The expected
        // value is only recorded beside the measured one; nothing in this class compares them.
        ShapeFigure f{std::move(name), 0, expected, {}};
        // Entry numbers run from 1 while the view is indexed from 0, so pred gets the number n
        // together with element n - 1.
        for (int n = 1; n <= kQuestionCount; ++n) {
            if (pred(n, bank[static_cast<std::size_t>(n - 1)])) f.entries.push_back(n);
        }
        // The value is taken from the list, so the two cannot disagree. It must be read before f
        // is moved away on the next line.
        f.value = static_cast<int>(f.entries.size());
        figures_.push_back(std::move(f));
    }

    // A count of texts (several may come from one entry): texts(n, e) gives how many of entry n
    // count; the entry is listed once when any does.
    template <typename Texts>
    void count_texts(std::string name, int expected, const BankView& bank, Texts texts) {
        ShapeFigure f{std::move(name), 0, expected, {}};
        for (int n = 1; n <= kQuestionCount; ++n) {
            int k = texts(n, bank[static_cast<std::size_t>(n - 1)]);
            // Unlike in count, the value can exceed the length of the list: an entry with two
            // matching lines adds 2 but is listed once.
            f.value += k;
            if (k > 0) f.entries.push_back(n);
        }
        figures_.push_back(std::move(f));
    }

    // The shortest (longest = false) or longest length among the texts that select(e) gives
    // (empty texts are skipped); the entries listed are those that reach it.
    template <typename Select>
    void extreme(std::string name, int expected, bool longest, const BankView& bank,
                 Select select) {
        ShapeFigure f{std::move(name), 0, expected, {}};
        // Marks whether f.value holds a real length yet. Without it the starting 0 would stand as
        // the shortest length, since no text that gets this far is shorter. If all selected texts
        // are empty, the value stays 0 and the list empty.
        bool any = false;
        for (int n = 1; n <= kQuestionCount; ++n) {
            for (std::string_view text : select(bank[static_cast<std::size_t>(n - 1)])) {
                if (text.empty()) continue;
                int len = static_cast<int>(text.size());
                // A strictly better length restarts the list. When looking for the shortest,
                // lengths 12, 10 and 10 in entries 1, 2 and 3 give first {1}, then {2}, then {2,
                // 3} with the value 10.
                if (!any || (longest ? len > f.value : len < f.value)) {
                    f.value = len;
                    f.entries.clear();
                    any = true;
                }
                // This also adds the entry that has just set a new record, as its length now
                // equals f.value. Entries are visited in rising order, so looking at the last
                // number is enough to keep an entry with two equally long texts from being listed
                // twice.
                if (len == f.value && (f.entries.empty() || f.entries.back() != n)) {
                    f.entries.push_back(n);
                }
            }
        }
        figures_.push_back(std::move(f));
    }

    void add(ShapeFigure f) { figures_.push_back(std::move(f)); }

    // Moves the list out, so it is meant as the last call on the collector.
    std::vector<ShapeFigure> take() { return std::move(figures_); }

  private:
    std::vector<ShapeFigure> figures_;
};

// This and the next five functions are selectors that give an entry's texts as a list; empty texts
// are left in, and extreme skips them itself.
std::vector<std::string_view> lines_of(const EntryView& e) {
    return {e.line1, e.line2};
}
std::vector<std::string_view> line1_of(const EntryView& e) {
    return {e.line1};
}
std::vector<std::string_view> line2_of(const EntryView& e) {
    return {e.line2};
}
std::vector<std::string_view> answers_of(const EntryView& e) {
    return {e.answers.begin(), e.answers.end()};
}
std::vector<std::string_view> fact_of(const EntryView& e) {
    return {e.bonus_fact};
}
std::vector<std::string_view> all_texts(const EntryView& e) {
    return {e.line1, e.line2, e.answers[0], e.answers[1], e.answers[2], e.answers[3], e.bonus_fact};
}

bool has_blank(const EntryView& e) {
    return contains(e.line1, '_') || contains(e.line2, '_');
}

bool line_ends_in_full_stop(const EntryView& e) {
    return ends_with(e.line1, '.') || ends_with(e.line2, '.');
}

// The entry has a line ending in a full stop and its other line ends in a question mark.
bool full_stop_and_question_mark(const EntryView& e) {
    return (ends_with(e.line1, '.') && ends_with(e.line2, '?')) ||
           (ends_with(e.line2, '.') && ends_with(e.line1, '?'));
}

// The required form of the two-choice entries: a lead-in with True/False or Yes/No
// answers, or a single question line with two worded answers.
bool described_two_choice(const EntryView& e) {
    bool true_false = e.answers[0] == "True" && e.answers[1] == "False";
    bool yes_no = e.answers[0] == "Yes" && e.answers[1] == "No";
    if (e.line1 == kTrueFalse) return !e.line2.empty() && true_false;
    if (e.line1 == kYesNo) return !e.line2.empty() && yes_no;
    // Without a lead-in the entry must be one line, and its answers must not be a pair that
    // belongs to a lead-in: "True" and "False" under a plain question is refused.
    return e.line2.empty() && !true_false && !yes_no;
}

}  // namespace

BankView source_view() {
    BankView view{};
    for (std::size_t i = 0; i < view.size(); ++i) {
        const BankText& t = bank_texts[i];
        view[i] = EntryView{t.line1, t.line2, t.answers, t.bonus_fact};
    }
    return view;
}

BankView stored_view(const QuestionBank& bank) {
    BankView view{};
    for (int n = 1; n <= kQuestionCount; ++n) {
        // The bank's entries, question lines and answers are indexed from 1 here, the view's from
        // 0: entry 1 goes to view[0], and its answers[1] becomes the view's answers[0].
        const QuestionEntry& q = bank.entry(n);
        view[static_cast<std::size_t>(n - 1)] = EntryView{
            q.question_lines[1].view(),
            q.question_lines[2].view(),
            {q.answers[1].view(), q.answers[2].view(), q.answers[3].view(), q.answers[4].view()},
            q.bonus_fact.view()};
    }
    return view;
}

// Works on a view, so the same measurements can be made on the source texts or on the stored bank.
// Each figure makes its own pass over the entries, and the order of the calls is the order of the
// result. Several expected values depend on each other, so a change to the bank usually means
// changing more than one.
std::vector<ShapeFigure> measure_shape(const BankView& bank) {
    Figures f;
    // ---- question lines ----
    f.count("entries with one question line", 53, bank,
            [](int, const EntryView& e) { return e.line2.empty(); });
    f.count("entries with two question lines", 47, bank,
            [](int, const EntryView& e) { return !e.line2.empty(); });
    f.count_texts("question lines", 147, bank, [](int, const EntryView& e) {
        return int(!e.line1.empty()) + int(!e.line2.empty());
    });
    f.count_texts("question lines of 70 or more characters", 32, bank, [](int, const EntryView& e) {
        return int(e.line1.size() >= 70) + int(e.line2.size() >= 70);
    });
    f.extreme("shortest line 1 (characters)", 10, false, bank, line1_of);
    f.extreme("shortest line 2 (characters)", 7, false, bank, line2_of);
    f.extreme(std::string(kLongestLineFigure), 75, true, bank, lines_of);

    // ---- two-choice entries ----
    f.count("two-choice entries", 4, bank,
            [](int, const EntryView& e) { return is_two_choice(e); });
    // Names the entries that are out of place. A two-choice entry at 60, for example, would raise
    // the count above and be listed here.
    f.count("two-choice entries not at 2, 28, 47 or 50", 0, bank, [](int n, const EntryView& e) {
        return is_two_choice(e) && std::find(kTwoChoiceNumbers.begin(), kTwoChoiceNumbers.end(),
                                             n) == kTwoChoiceNumbers.end();
    });
    f.count("two-choice entries with the lead-in \"True or False:\"", 2, bank,
            [](int, const EntryView& e) { return is_two_choice(e) && e.line1 == kTrueFalse; });
    f.count("two-choice entries with the lead-in \"Yes or No:\"", 1, bank,
            [](int, const EntryView& e) { return is_two_choice(e) && e.line1 == kYesNo; });
    f.count("two-choice entries with a single question line", 1, bank,
            [](int, const EntryView& e) { return is_two_choice(e) && e.line2.empty(); });
    f.count("two-choice entries not as described (lead-in, answers True/False or Yes/No)", 0, bank,
            [](int, const EntryView& e) { return is_two_choice(e) && !described_two_choice(e); });

    // ---- blanks ----
    f.count("entries with a blank", 20, bank, [](int, const EntryView& e) { return has_blank(e); });
    f.count("entries with a blank in line 1", 14, bank,
            [](int, const EntryView& e) { return contains(e.line1, '_'); });
    f.count("entries with a blank in line 2", 6, bank,
            [](int, const EntryView& e) { return contains(e.line2, '_'); });
    f.count("entries whose blank ends its line", 13, bank, [](int, const EntryView& e) {
        return ends_with(e.line1, '_') || ends_with(e.line2, '_');
    });
    f.count("entries whose underscores are not one run of 7 to 15", 0, bank,
            [](int, const EntryView& e) {
                // Entries without a blank are no fault. Without this line their zero runs would
                // fail the test for exactly one.
                if (!has_blank(e)) return false;
                auto runs = underscore_runs(e.line1);
                auto runs2 = underscore_runs(e.line2);
                // The runs of both lines are judged together, so one run in each line makes two
                // and is reported.
                runs.insert(runs.end(), runs2.begin(), runs2.end());
                // The size test comes first, so runs[0] is read only when it exists. The limits
                // are inclusive: 7 and 15 pass, 6 and 16 are reported.
                return runs.size() != 1 || runs[0].second < 7 || runs[0].second > 15;
            });

    // ---- full stops and question marks ----
    f.count(std::string(kFullStopLineFigure), 9, bank,
            [](int, const EntryView& e) { return line_ends_in_full_stop(e); });
    // The figures do not build on each other, so the full-stop condition is tested again here.
    f.count("  of these, entries that also hold a blank", 1, bank,
            [](int, const EntryView& e) { return line_ends_in_full_stop(e) && has_blank(e); });
    f.count("  of these, entries with a question mark ending the other line", 4, bank,
            [](int, const EntryView& e) { return full_stop_and_question_mark(e); });
    f.count("entries with a question line ending in a question mark otherwise", 0, bank,
            [](int, const EntryView& e) {
                // Lets a question mark pass only when the other line ends in a full stop. A single
                // line ending in "?" is reported, and so is an entry with both lines ending that
                // way.
                return (ends_with(e.line1, '?') || ends_with(e.line2, '?')) &&
                       !full_stop_and_question_mark(e);
            });

    // ---- hints ----
    f.count("entries with a hint (\"Hint:\")", 6, bank, [](int, const EntryView& e) {
        return e.line1.find(kHint) != std::string_view::npos ||
               e.line2.find(kHint) != std::string_view::npos;
    });
    f.count("  hints at the start of line 2", 5, bank,
            [](int, const EntryView& e) { return e.line2.starts_with(kHint); });
    f.count("  hints after the question on line 2", 1, bank, [](int, const EntryView& e) {
        auto at = e.line2.find(kHint);
        // Position 0 is left to the figure above, so no entry is counted in both and 5 + 1 gives
        // the 6 entries with a hint.
        return at != std::string_view::npos && at > 0;
    });
    f.count("entries with \"Hint:\" in line 1 or twice in line 2", 0, bank,
            [](int, const EntryView& e) {
                auto first = e.line2.find(kHint);
                return e.line1.find(kHint) != std::string_view::npos ||
                       (first != std::string_view::npos &&
                        e.line2.find(kHint, first + 1) != std::string_view::npos);
            });

    // ---- double quotes and the * marker ----
    f.count(
        "entries with double-quoted text in their question lines", 38, bank,
        [](int, const EntryView& e) { return contains(e.line1, '"') || contains(e.line2, '"'); });
    f.count("entries with an unpaired double quote in a question line or bonus fact", 0, bank,
            [](int, const EntryView& e) {
                return count_of(e.line1, '"') % 2 != 0 || count_of(e.line2, '"') % 2 != 0 ||
                       count_of(e.bonus_fact, '"') % 2 != 0;
            });
    f.count_texts("question lines ending in *", 0, bank, [](int, const EntryView& e) {
        return int(ends_with(e.line1, '*')) + int(ends_with(e.line2, '*'));
    });
    f.count("bonus facts ending in *", 0, bank,
            [](int, const EntryView& e) { return ends_with(e.bonus_fact, '*'); });

    // ---- bonus facts ----
    f.count(std::string(kFullStopFactFigure), 0, bank,
            [](int, const EntryView& e) { return ends_with(e.bonus_fact, '.'); });
    // A fact ending in a full stop and then a closing quote belongs here and not in the figure
    // above, which looks only at the very last character.
    f.count("bonus facts ending in a closing double quote", 21, bank,
            [](int, const EntryView& e) { return ends_in_closing_quote(e.bonus_fact); });
    f.extreme("shortest bonus fact (characters)", 18, false, bank, fact_of);
    f.extreme(std::string(kLongestFactFigure), 75, true, bank, fact_of);
    f.count("bonus facts of 70 or more characters", 20, bank,
            [](int, const EntryView& e) { return e.bonus_fact.size() >= 70; });

    // ---- answers ----
    f.extreme("longest answer (characters)", 69, true, bank, answers_of);
    f.extreme("shortest answer (characters)", 1, false, bank, answers_of);
    f.count_texts("answers of more than 40 characters", 33, bank, [](int, const EntryView& e) {
        return static_cast<int>(std::count_if(e.answers.begin(), e.answers.end(),
                                              [](std::string_view a) { return a.size() > 40; }));
    });

    // ---- invariants and hygiene ----
    f.count_texts("texts with a character outside printable ASCII", 0, bank,
                  [](int, const EntryView& e) {
                      auto texts = all_texts(e);
                      // Counts texts and not characters: an entry adds at most 7, however many odd
                      // characters one text holds.
                      return static_cast<int>(
                          std::count_if(texts.begin(), texts.end(),
                                        [](std::string_view t) { return !printable_ascii(t); }));
                  });
    f.count("entries with an empty line 1", 0, bank,
            [](int, const EntryView& e) { return e.line1.empty(); });
    f.count("entries with an empty bonus fact", 0, bank,
            [](int, const EntryView& e) { return e.bonus_fact.empty(); });
    f.count("entries whose right answer (by correct_position) is empty", 0, bank,
            [](int n, const EntryView& e) {
                auto pos = correct_position(static_cast<std::int16_t>(n));
                // The range is tested before the index is used, so a position outside 1 to 4 is
                // reported as a missing right answer and does not read past the array.
                return pos < 1 || pos > 4 || e.answers[static_cast<std::size_t>(pos - 1)].empty();
            });
    f.count("entries with an empty answer 1 or 2, or only one of answers 3 and 4", 0, bank,
            [](int, const EntryView& e) {
                // Comparing the two emptiness results with != is true when exactly one of answers
                // 3 and 4 is empty. Both filled or both empty is accepted, the latter being a
                // two-choice entry.
                return e.answers[0].empty() || e.answers[1].empty() ||
                       e.answers[2].empty() != e.answers[3].empty();
            });
    f.count("entries with an answer holding _ or *", 0, bank, [](int, const EntryView& e) {
        return std::any_of(e.answers.begin(), e.answers.end(),
                           [](std::string_view a) { return contains(a, '_') || contains(a, '*'); });
    });
    f.count("bonus facts holding _", 0, bank,
            [](int, const EntryView& e) { return contains(e.bonus_fact, '_'); });
    f.count("entries with two equal answers", 0, bank, [](int, const EntryView& e) {
        for (std::size_t i = 0; i < 4; ++i) {
            for (std::size_t j = i + 1; j < 4; ++j) {
                // Empty answers are skipped, since the two empty ones of a two-choice entry would
                // otherwise count as equal. The comparison is exact, so answers differing only in
                // case are not equal.
                if (!e.answers[i].empty() && e.answers[i] == e.answers[j]) return true;
            }
        }
        return false;
    });
    f.count("entries with a text beginning or ending with a space", 0, bank,
            [](int, const EntryView& e) {
                auto texts = all_texts(e);
                return std::any_of(texts.begin(), texts.end(), padded);
            });
    return f.take();
}

// Reports on the bank as loaded, with one figure added at the end that is taken from the source
// texts.
std::vector<ShapeFigure> measure_bank_shape(const QuestionBank& loaded) {
    auto figures = measure_shape(stored_view(loaded));
    // Measured on the source: load_bank cuts these texts, so the stored bank no longer has them.
    ShapeFigure overlong{std::string(kOverlongFigure), 0, 2, {}};
    const BankView source = source_view();
    for (int n = 1; n <= kQuestionCount; ++n) {
        const EntryView& e = source[static_cast<std::size_t>(n - 1)];
        // A text exactly as long as its limit fits and is not counted. The value counts texts, so
        // an entry with two overlong ones adds 2 but is listed once.
        int k = int(e.line1.size() > kQuestionLineMax) + int(e.line2.size() > kQuestionLineMax) +
                int(e.bonus_fact.size() > kBonusFactMax);
        for (auto a : e.answers) k += int(a.size() > kAnswerMax);
        overlong.value += k;
        if (k > 0) overlong.entries.push_back(n);
    }
    figures.push_back(std::move(overlong));
    return figures;
}

std::string entry_list(const std::vector<int>& entries) {
    if (entries.empty()) return "none";
    std::string out;
    for (int n : entries) {
        // The separator goes before each number but the first: 2, 28 and 47 give "2, 28, 47", with
        // nothing left over at the end.
        if (!out.empty()) out += ", ";
        out += std::to_string(n);
    }
    return out;
}

}  // namespace oq::game
