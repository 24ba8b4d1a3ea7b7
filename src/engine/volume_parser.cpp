// The volume file reader: line by line, the header's keys and then "== N ==" entries of
// "key: text" lines, each text turned from UTF-8 into code page 437 and measured against its field.
#include "engine/volume_parser.hpp"

#include <algorithm>
#include <charconv>

#include "console/cp437.hpp"

namespace oq::game {
namespace {

// One limit for each entry key, found by the key's index. The pointer tables in entry_text and
// finish_entry and the flags of kRequired follow the same order, so a key that is added or moved
// must change in all of them.
constexpr std::array<std::size_t, 7> kTextMax = {kQuestionLineMax, kQuestionLineMax, kAnswerMax,
                                                 kAnswerMax,       kAnswerMax,       kAnswerMax,
                                                 kBonusFactMax};
// line2, answer3 and answer4 may be left out here; finish_entry then demands that the two answers
// come or stay away together.
constexpr std::array<bool, 7> kRequired = {true, false, true, true, false, false, true};
constexpr std::string_view kNameKey = "volume";
constexpr std::string_view kGuideKey = "guide";
constexpr std::string_view kRankKey = "rank";
constexpr std::string_view kKeyList =
    "volume guide rank1..rank15 before \"== 1 ==\"; line1 line2 answer1..answer4 fact in an entry";

std::string hex4(char32_t u) {
    std::string out = "U+";
    char buf[8];
    // Four digits reach U+FFFF and six hold every higher code point: 0x2013 gives "U+2013",
    // 0x1F600 gives "U+01F600".
    const int digits = u > 0xFFFF ? 6 : 4;
    for (int i = digits - 1; i >= 0; --i)
        buf[digits - 1 - i] = "0123456789ABCDEF"[(u >> (4 * i)) & 0xF];
    out.append(buf, static_cast<std::size_t>(digits));
    return out;
}

// A text decoded from UTF-8 into code page 437, or the first character that cannot be stored.
struct Decoded {
    // Holds exactly one byte for each character read, '?' included, so an index into it is also a
    // character index. The column arithmetic of the parser rests on this.
    std::string cp437;
    int bad_index = -1;  // 0-based character index of the problem; -1: none
    std::string problem;
};

// Decodes the whole text; a character that cannot be stored stands as '?' after the first
// problem is noted, so the rest of the entry is still read and no error follows from this one.
Decoded decode(std::string_view utf8) {
    Decoded out;
    const auto note = [&](int index, std::string problem) {
        // Only the first problem of a text is kept; later ones still add their '?', which keeps
        // the length right.
        if (out.bad_index < 0) {
            out.bad_index = index;
            out.problem = std::move(problem);
        }
        out.cp437 += '?';
    };
    int index = 0;
    for (std::size_t i = 0; i < utf8.size(); ++index) {
        const console::Utf8Character character = console::first_utf8_character(utf8.substr(i));
        if (!character.code_point) {
            note(index, "bytes that are not UTF-8 (save the file as UTF-8)");
            // One bad byte counts as one character, and reading starts again at the very next
            // byte.
            ++i;
            continue;
        }
        const char32_t u = *character.code_point;
        const std::size_t width = character.length;
        const std::optional<std::uint8_t> c = console::unicode_to_cp437(u);
        // Tab and the other control characters are tested before the code page result is looked
        // at, so none is stored whatever the lookup returned. The tab comes first because it is
        // also below 0x20 and would get the general message.
        if (u == '\t') {
            note(index, "a tab: write spaces instead");
        } else if (u < 0x20 || u == 0x7F) {
            note(index, "a control character (" + hex4(u) + ")");
        } else if (!c || *c == 255) {
            // Byte 255 is a no-break space: a blank the player cannot tell from a space.
            note(index, "'" + std::string(utf8.substr(i, width)) + "' (" + hex4(u) +
                            ") is not in code page 437, the screen's characters");
        } else {
            out.cp437 += static_cast<char>(*c);
        }
        i += width;
    }
    return out;
}

// Accepts exactly "rank" and a number from 1 to kRankCount without a leading zero: "rank7" gives
// 7, while "rank", "rank07", "rank7x" and a number too big for an int give nothing.
std::optional<int> rank_number(std::string_view key) {
    if (!key.starts_with(kRankKey)) return std::nullopt;
    const std::string_view digits = key.substr(kRankKey.size());
    int n = 0;
    const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (err != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
        digits[0] == '0' || n < 1 || n > kRankCount) {
        return std::nullopt;
    }
    return n;
}

std::optional<std::size_t> entry_key(std::string_view key) {
    const auto at = std::find(kEntryKeys.begin(), kEntryKeys.end(), key);
    if (at == kEntryKeys.end()) return std::nullopt;
    return static_cast<std::size_t>(at - kEntryKeys.begin());
}

// "== N ==": N, 0 for a header that is misspelt, nothing for a line that is no header.
std::optional<long> entry_header(std::string_view line) {
    // Any line that begins with "==" is taken as a header, so a misspelt one is reported as such
    // and not as an unknown key.
    if (!line.starts_with("==")) return std::nullopt;
    std::string_view rest = line.substr(2);
    const auto skip_spaces = [&] {
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    };
    skip_spaces();
    long n = 0;
    const auto [end, err] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    // No digits, or a number too large for a long, counts as misspelt.
    if (err != std::errc() || end == rest.data()) return 0;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    skip_spaces();
    // Spaces around the number are optional, so "==7==" reads as 7, but nothing may follow the
    // closing "==", not even a space.
    if (rest != "==") return 0;
    // Since 0 already means misspelt, a well-formed number below 1 returns as -1, which
    // start_entry refuses by its range test.
    return n < 1 ? -1 : n;
}

// A guide the page may link to: an http(s) address, or a file name beside the volume. Nothing
// that a browser would run (javascript:, data:) and no way out of the volume's folder.
bool safe_guide(std::string_view guide) {
    const bool web = guide.starts_with("https://") || guide.starts_with("http://");
    for (const char c : guide) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') ||
                           std::string_view("._-/").find(c) != std::string_view::npos;
        const bool in_address = std::string_view(":?#&=%~+").find(c) != std::string_view::npos;
        // The colon and the other address characters pass only after an http prefix, so "data:x"
        // fails at its colon. A backslash, a space or a character outside ASCII fails in both
        // forms.
        if (!plain && !(web && in_address)) return false;
    }
    if (web) return guide.size() > 8;
    // A file name may lie in a subfolder, as "docs/guide.html" does, but a leading slash or ".."
    // at any place refuses it.
    return !guide.empty() && guide.front() != '/' && guide.find("..") == std::string_view::npos;
}

// Works in two passes: read_line stores each text with its place, then finish checks what was
// stored, since missing keys, missing entries and comparisons between answers are known only at
// the end. An object serves one run, which moves its results out.
class Parser {
  public:
    // Only a view is kept, so the bytes must stay alive until run returns.
    explicit Parser(std::string_view bytes) : bytes_(bytes) {}

    ParsedVolume run() {
        if (bytes_.size() > kVolumeFileMax) {
            // A file is read only to one byte past the limit, so its whole size is not known.
            error(1, 1, "the file is larger than 1048576 bytes: a volume is at most 1 MiB");
            // Nothing of an oversized file is parsed; the result holds this one error and no
            // volume.
            return std::move(out_);
        }
        std::string_view rest = bytes_;
        // Left in place, the mark would become part of the first key and make it unknown.
        if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);  // a byte-order mark
        int line_no = 0;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            // A last line without a newline is still read, and a newline at the very end starts no
            // further line.
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            if (line.ends_with('\r')) line.remove_suffix(1);  // files written on Windows
            read_line(++line_no, line);
        }
        finish(std::max(line_no, 1));
        // The checks in finish add their diagnostics after those of reading, whatever their lines,
        // so order is made here. The stable sort leaves those at the same place in the order they
        // were found.
        std::stable_sort(out_.diagnostics.begin(), out_.diagnostics.end(),
                         [](const Diagnostic& a, const Diagnostic& b) {
                             return a.line != b.line ? a.line < b.line : a.column < b.column;
                         });
        // Warnings do not hold the volume back, but a single error does, even one that was counted
        // and not listed.
        if (errors_ == 0) {
            // The hash is given the whole input, with its byte-order mark and carriage returns, so
            // it must not be fed the trimmed lines.
            volume_.content_hash = volume_hash(bytes_);
            out_.volume = std::move(volume_);
        }
        return std::move(out_);
    }

  private:
    void error(int line, int column, std::string message) {
        // The count goes on past kMaxErrors while the list stops there, so run still knows that
        // the file failed. The errors kept are the first found, which need not be the first by
        // line, as sorting comes later.
        if (errors_++ >= kMaxErrors) return;
        out_.diagnostics.push_back({Severity::error, line, column, std::move(message), {}, 0, 0});
    }

    // Warnings have no limit and leave errors_ alone.
    void warning(int line, int column, std::string kind, int entry, std::string message) {
        out_.diagnostics.push_back(
            {Severity::warning, line, column, std::move(message), std::move(kind), entry, 0});
    }

    void read_line(int line_no, std::string_view line) {
        // Also guarantees that the line has a first character for the test that follows.
        if (line.find_first_not_of(' ') == std::string_view::npos) return;
        // A comment needs its '#' in the first column; after a leading space the line is read as a
        // key. Comments inside an entry are kept with it, without the '#', and those of the header
        // are dropped.
        if (line.front() == '#') {
            if (current_ > 0) {
                out_.places[static_cast<std::size_t>(current_ - 1)].comments.push_back(
                    {line_no, std::string(line.substr(1))});
            }
            return;
        }
        if (const auto number = entry_header(line)) {
            start_entry(line_no, *number);
            return;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) {
            error(line_no, 1, "expected \"key: text\", \"== N ==\" or a # comment");
            return;
        }
        const std::string_view key = line.substr(0, colon);
        std::size_t start = colon + 1;
        // One space after the colon is a separator and is dropped; a second belongs to the text
        // and is refused below. In "line1: Who" the colon is at offset 5, the text starts at
        // offset 7, and its column is 8.
        if (start < line.size() && line[start] == ' ') ++start;
        // The key and ": " are ASCII when the key is a known one, so bytes count as columns.
        const int column = static_cast<int>(start) + 1;
        const Decoded text = decode(line.substr(start));
        // A bad character after an unknown key is not reported, as the key gets its own error.
        if (text.bad_index >= 0 &&
            (entry_key(key) || key == kNameKey || key == kGuideKey || rank_number(key))) {
            error(line_no, column + text.bad_index, text.problem);
        }
        if (!text.cp437.empty() && text.cp437.front() == ' ') {
            error(line_no, column, "the text begins with a space");
        }
        // A text of one single space was already reported as beginning with one, so it is left out
        // here.
        if (text.cp437.size() > 1 && text.cp437.back() == ' ') {
            error(line_no, column + static_cast<int>(text.cp437.size()) - 1,
                  "the text ends with a space");
        }
        if (const auto index = entry_key(key)) {
            entry_text(line_no, column, *index, text.cp437);
        } else if (key == kNameKey || key == kGuideKey || rank_number(key)) {
            header_text(line_no, column, key, text.cp437);
        } else {
            error(line_no, 1,
                  "unknown key \"" + std::string(key) + "\" (keys: " + std::string(kKeyList) + ")");
        }
    }

    void start_entry(int line_no, long number) {
        // Set even for a refused header: the lines after it belong to an entry, and header keys
        // are no longer accepted.
        in_header_ = false;
        // Where the number stands when the header is written in the usual form "== N ==".
        constexpr int kNumberColumn = 4;
        if (number == 0) {
            error(line_no, 1, "an entry starts with a line \"== N ==\", N from 1 to 100");
            // While this is set, entry_text drops what it gets, so the texts of a refused entry
            // cannot land in the entry before it.
            skipping_ = true;
            return;
        }
        if (number < 1 || number > kQuestionCount) {
            error(line_no, kNumberColumn,
                  "entry " + std::to_string(number) + " is one too many: a volume has 100 entries");
            skipping_ = true;
            return;
        }
        const int n = static_cast<int>(number);
        // Refusing a number that does not go up keeps the texts already stored from being mixed
        // with new ones.
        if (n < expected_) {
            error(line_no, kNumberColumn,
                  "entry " + std::to_string(n) + " comes again after entry " +
                      std::to_string(expected_ - 1) + " (entries go 1, 2, 3, ... 100)");
            skipping_ = true;
            return;
        }
        // A gap is an error, but the entry is still accepted and its texts checked. After entry 4,
        // "== 8 ==" reports entries 5 to 7 once, and expected_ moves on to 9.
        if (n > expected_) {
            error(line_no, kNumberColumn,
                  n == expected_ + 1
                      ? "entry " + std::to_string(expected_) + " is missing before entry " +
                            std::to_string(n)
                      : "entries " + std::to_string(expected_) + " to " + std::to_string(n - 1) +
                            " are missing before entry " + std::to_string(n));
        }
        skipping_ = false;
        current_ = n;
        expected_ = n + 1;
        // A header line other than 0 marks the entry as present; finish checks only such entries.
        out_.places[static_cast<std::size_t>(n - 1)].header_line = line_no;
    }

    void entry_text(int line_no, int column, std::size_t index, std::string text) {
        const std::string_view key = kEntryKeys[index];
        if (in_header_) {
            error(line_no, 1, "\"" + std::string(key) + ":\" before the first entry \"== 1 ==\"");
            return;
        }
        if (skipping_) return;  // the entry's own header was refused
        TextPlace& place = out_.places[static_cast<std::size_t>(current_ - 1)].texts[index];
        // The first text given stays and a repeated one is ignored.
        if (place.line != 0) {
            error(line_no, 1,
                  std::string(key) + " is given twice in entry " + std::to_string(current_) +
                      " (first on line " + std::to_string(place.line) + ")");
            return;
        }
        // The place is noted even when the text is empty, which lets finish_entry tell an empty
        // key from a missing one.
        place = {line_no, column};
        VolumeEntry& e = volume_.entries[static_cast<std::size_t>(current_ - 1)];
        // Must keep the order of kEntryKeys, as index comes from there.
        std::string* slots[] = {&e.line1,      &e.line2,      &e.answers[0], &e.answers[1],
                                &e.answers[2], &e.answers[3], &e.bonus_fact};
        *slots[index] = std::move(text);
    }

    void header_text(int line_no, int column, std::string_view key, std::string text) {
        if (!in_header_) {
            error(line_no, 1,
                  "\"" + std::string(key) + ":\" belongs to the header, before \"== 1 ==\"");
            return;
        }
        // The guide is the default because read_line passes only the name, the guide or a valid
        // rank here.
        std::string* slot = &volume_.guide;
        int* seen = &guide_line_;
        if (key == kNameKey) {
            slot = &volume_.name;
            seen = &name_line_;
            name_column_ = column;
        } else if (const auto rank = rank_number(key)) {
            const auto i = static_cast<std::size_t>(*rank - 1);
            slot = &volume_.rank_titles[i];
            seen = &rank_lines_[i];
            rank_columns_[i] = column;
        } else {
            guide_column_ = column;
        }
        if (*seen != 0) {
            error(
                line_no, 1,
                std::string(key) + " is given twice (first on line " + std::to_string(*seen) + ")");
            return;
        }
        *seen = line_no;
        *slot = std::move(text);
    }

    void too_long(int line, int column, std::string_view what, const std::string& text,
                  std::size_t max) {
        // The error points at the first character that does not fit. With a limit of 12, a name
        // that starts in column 9 and has 15 characters is reported at column 21.
        if (text.size() <= max) return;
        error(line, column + static_cast<int>(max),
              std::string(what) + " has " + std::to_string(text.size()) + " characters, " +
                  std::to_string(max) + " at most");
    }

    void finish_header(int last_line) {
        if (name_line_ == 0) {
            error(1, 1,
                  "the volume has no name: write \"volume: VOLUME II\" (at most 12 characters) "
                  "before \"== 1 ==\"");
        } else if (volume_.name.empty()) {
            error(name_line_, name_column_, "the volume's name is empty");
        } else {
            too_long(name_line_, name_column_, "the volume's name", volume_.name, kVolumeNameMax);
        }
        // No rank titles at all is allowed; once one is given, every missing one is an error.
        const auto given = std::count_if(rank_lines_.begin(), rank_lines_.end(),
                                         [](int line) { return line != 0; });
        for (std::size_t i = 0; i < rank_lines_.size(); ++i) {
            const std::string key = "rank" + std::to_string(i + 1);
            if (rank_lines_[i] == 0) {
                if (given > 0) {
                    // The comparison puts 0, a rank not given, after every real line, so the
                    // earliest rank line is found: 0, 7, 5 gives 5. A missing rank has no line of
                    // its own to be reported on.
                    const int first =
                        *std::min_element(rank_lines_.begin(), rank_lines_.end(),
                                          [](int a, int b) { return a != 0 && (b == 0 || a < b); });
                    error(first, 1, "rank titles come fifteen or none: " + key + " is missing");
                }
                continue;
            }
            if (volume_.rank_titles[i].empty()) {
                error(rank_lines_[i], rank_columns_[i], key + " is empty");
            }
            too_long(rank_lines_[i], rank_columns_[i], key, volume_.rank_titles[i], kRankTitleMax);
        }
        // The guide may be left out, but a "guide:" line with no text is refused by safe_guide.
        if (guide_line_ != 0) {
            too_long(guide_line_, guide_column_, "the guide", volume_.guide, kGuideMax);
            if (!safe_guide(volume_.guide)) {
                error(guide_line_, guide_column_,
                      "a guide is an http:// or https:// address, or a file name beside the "
                      "volume (letters, digits, . - _ /)");
            }
        }
        (void)last_line;
    }

    void finish_entry(int n) {
        const EntryPlaces& places = out_.places[static_cast<std::size_t>(n - 1)];
        const VolumeEntry& e = volume_.entries[static_cast<std::size_t>(n - 1)];
        const std::string* texts[] = {&e.line1,      &e.line2,      &e.answers[0], &e.answers[1],
                                      &e.answers[2], &e.answers[3], &e.bonus_fact};
        const std::string number = std::to_string(n);
        for (std::size_t i = 0; i < kEntryKeys.size(); ++i) {
            const TextPlace& at = places.texts[i];
            const std::string& text = *texts[i];
            const std::string key(kEntryKeys[i]);
            // A key that was never written is reported at the entry's header, an empty one at its
            // own place.
            if (kRequired[i] && text.empty()) {
                if (at.line == 0) {
                    error(places.header_line, 1, "entry " + number + " has no " + key);
                } else {
                    error(at.line, at.column, key + " is empty");
                }
            }
            if (at.line == 0) continue;
            const std::size_t max = kTextMax[i];
            // A full stop one past the field is cut silently by the game; the author is told.
            const bool may_cut = i == kLine1Text || i == kLine2Text || i == kFactText;
            // Only one character too many, and only a full stop, earns the warning. With a limit
            // of 60, a text of 61 characters ending in '.' is warned about; 61 ending in a letter,
            // or 62 of any kind, is an error.
            if (may_cut && text.size() == max + 1 && text.back() == '.') {
                warning(at.line, at.column + static_cast<int>(max), "cut", n,
                        "the full stop after " + std::to_string(max) + " characters does not fit " +
                            key +
                            (i == kFactText ? ": the game adds its own"
                                            : ": the game drops it and closes the question "
                                              "by its other rules"));
            } else {
                too_long(at.line, at.column, key, text, max);
            }
            const bool answer = i >= kFirstAnswerText && i < kFactText;
            for (std::size_t k = 0; k < text.size(); ++k) {
                const char c = text[k];
                // Answers may hold neither '_' nor '*', while the fact may hold '*'. Only the
                // first such character of a text is reported.
                if ((answer && (c == '_' || c == '*')) || (i == kFactText && c == '_')) {
                    error(at.line, at.column + static_cast<int>(k),
                          std::string("'") + c + "' in " + key + ": it marks a blank or a cut " +
                              "only in question lines");
                    break;
                }
            }
            // The length test keeps a fact whose full stop was just warned about as cut from being
            // reported a second time.
            if (i == kFactText && text.size() <= max && text.ends_with('.')) {
                error(at.line, at.column + static_cast<int>(text.size()) - 1,
                      "the fact ends in a full stop: the game adds its own");
            }
        }
        // Two choices or four, and the right answer always among them.
        const TextPlace& third = places.texts[kFirstAnswerText + 2];
        const TextPlace& fourth = places.texts[kFirstAnswerText + 3];
        // Judged by the text and not by the line, so "answer3:" with nothing after it counts as no
        // third choice.
        const bool has3 = !e.answers[2].empty(), has4 = !e.answers[3].empty();
        if (has3 != has4) {
            const TextPlace& at = has3 ? third : fourth;
            error(at.line, at.column,
                  std::string(has3 ? "answer3 without answer4" : "answer4 without answer3") +
                      ": an entry has four choices, or two (answer1 and answer2)");
        } else if (!has3) {
            // The place of the right answer follows from the entry's number and not from the file.
            // With two choices, a place of 3 or 4 would name an empty answer.
            const int right = correct_position(static_cast<std::int16_t>(n));
            if (right > 2) {
                error(places.header_line, 1,
                      "entry " + number + " has two choices, but its right answer is answer" +
                          std::to_string(right) + ": entries 51 to 100 need all four");
            }
        }
        // Compares each pair once and reports it at the later answer. If answers 1, 2 and 3 are
        // alike, answer2 is reported once and answer3 twice. Empty answers are passed over, so two
        // that were left out do not count as equal.
        for (std::size_t i = 1; i < 4; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (!e.answers[i].empty() && e.answers[i] == e.answers[j]) {
                    const TextPlace& at = places.texts[kFirstAnswerText + i];
                    error(at.line, at.column,
                          "answer" + std::to_string(i + 1) + " is the same as answer" +
                              std::to_string(j + 1));
                }
            }
        }
    }

    void finish(int last_line) {
        finish_header(last_line);
        // Still 1 when no entry header was accepted, even if refused ones were seen.
        if (expected_ == 1) {
            error(last_line, 1, "the volume has no entries: they start with \"== 1 ==\"");
        } else if (expected_ <= kQuestionCount) {
            error(last_line, 1,
                  "the volume ends after entry " + std::to_string(expected_ - 1) +
                      (expected_ == kQuestionCount
                           ? ": entry 100 is missing"
                           : ": entries " + std::to_string(expected_) + " to 100 are missing"));
        }
        for (int n = 1; n <= kQuestionCount; ++n) {
            // Entries that never came have no texts or places to check.
            if (out_.places[static_cast<std::size_t>(n - 1)].header_line != 0) finish_entry(n);
        }
    }

    std::string_view bytes_;
    ParsedVolume out_;
    Volume volume_;
    // Every error found, including those beyond kMaxErrors that are not listed.
    std::size_t errors_ = 0;
    bool in_header_ = true;
    bool skipping_ = false;
    // The last accepted entry, 0 while none was; it indexes places and entries as current_ - 1.
    int current_ = 0;
    // One more than the last accepted entry.
    int expected_ = 1;
    // A line of 0 means the key was not given, here and in the rank arrays, which is why all of
    // them must start at zero.
    int name_line_ = 0, name_column_ = 0, guide_line_ = 0, guide_column_ = 0;
    std::array<int, kRankCount> rank_lines_{}, rank_columns_{};
};

}  // namespace

ParsedVolume parse_volume(std::string_view bytes) {
    return Parser(bytes).run();
}

}  // namespace oq::game
