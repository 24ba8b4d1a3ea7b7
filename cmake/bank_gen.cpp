// Build-time generator: reads the question bank texts of data/questions.txt and writes the C++
// source of the constant table bank_texts (src/engine/question_bank.hpp).
//
// Usage: bank_gen <questions.txt> <output.cpp>
//
// The data format (described at the top of data/questions.txt):
//   - blank lines and lines whose first character is '#' are ignored;
//   - "== N ==" starts record N; records are numbered 1, 2, 3, ... in order, 100 in all;
//   - "key: text" sets one text of the current record, where key is one of line1, line2,
//     answer1 .. answer4, fact. The text is everything after the colon and one space.
//     line2, answer3 and answer4 may be left out (an empty text); the others are required.
// Any error is reported as "file:line: message" and no output is written. The texts are not
// judged here (lengths, markers, the shape of the bank): the engine test and bank_report do that.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRecordCount = 100;

// Field keys in the order of a BankText record.
constexpr std::array<const char*, 7> kKeys = {"line1",   "line2",   "answer1", "answer2",
                                              "answer3", "answer4", "fact"};
constexpr std::array<bool, 7> kRequired = {true, false, true, true, false, false, true};

struct Record {
    int number = 0;
    int first_line = 0;
    std::array<std::optional<std::string>, 7> texts;
};

[[noreturn]] void fail(const std::string& file, int line, const std::string& message) {
    std::cerr << file << ':' << line << ": " << message << '\n';
    std::exit(1);
}

std::optional<std::size_t> key_index(const std::string& key) {
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        if (key == kKeys[i]) return i;
    }
    return std::nullopt;
}

// Parses "== N ==" and gives N, or nothing when the line is not a record header.
std::optional<int> record_header(const std::string& line) {
    if (line.rfind("==", 0) != 0) return std::nullopt;
    std::istringstream in(line.substr(2));
    int number = 0;
    std::string closing, rest;
    if (!(in >> number >> closing) || closing != "==" || (in >> rest)) return -1;
    return number;
}

// A C++ string literal that reproduces the bytes of text exactly: printable ASCII as itself
// except '"' and '\\' (escaped) and '?' (escaped so that no trigraph can form); every other
// byte as a three-digit octal escape, which can never absorb the character that follows.
std::string literal(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\' || c == '?') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c <= 0x7E) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    out += '"';
    return out;
}

// The string_view expression of a text: literal and explicit length, so an embedded zero byte
// would be kept as well.
std::string view_expr(const std::string& text) {
    return "std::string_view(" + literal(text) + ", " + std::to_string(text.size()) + ")";
}

std::vector<Record> parse(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) fail(file, 0, "cannot open the file");
    std::vector<Record> records;
    std::string line;
    int line_no = 0;
    while (std::getline(in, line)) {
        ++line_no;
        if (!line.empty() && line.back() == '\r') line.pop_back();  // tolerate CRLF files
        if (line.empty() || line[0] == '#') continue;
        if (auto number = record_header(line)) {
            if (*number < 0) fail(file, line_no, "a record header reads \"== N ==\"");
            int expected = static_cast<int>(records.size()) + 1;
            if (*number != expected) {
                fail(file, line_no,
                     "record " + std::to_string(*number) + " found where record " +
                         std::to_string(expected) + " was expected (records go 1, 2, 3, ...)");
            }
            records.push_back(Record{*number, line_no, {}});
            continue;
        }
        auto colon = line.find(':');
        if (colon == std::string::npos) {
            fail(file, line_no, "expected \"key: text\", \"== N ==\" or a # comment");
        }
        std::string key = line.substr(0, colon);
        auto index = key_index(key);
        if (!index) {
            fail(file, line_no,
                 "unknown key \"" + key + "\" (keys: line1 line2 answer1..answer4 fact)");
        }
        if (records.empty()) fail(file, line_no, "a text before the first \"== 1 ==\" header");
        std::string text = line.substr(colon + 1);
        if (!text.empty() && text[0] == ' ') text.erase(0, 1);
        // Invisible spaces at either end would change lengths and closing characters unseen.
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' ||
                              text.back() == '\t')) {
            fail(file, line_no, "the text of " + key + " begins or ends with white space");
        }
        auto& slot = records.back().texts[*index];
        if (slot) {
            fail(file, line_no,
                 key + " given twice in record " + std::to_string(records.back().number));
        }
        slot = text;
    }
    for (const auto& r : records) {
        for (std::size_t i = 0; i < kKeys.size(); ++i) {
            if (kRequired[i] && (!r.texts[i] || r.texts[i]->empty())) {
                fail(file, r.first_line,
                     "record " + std::to_string(r.number) + " has no " + kKeys[i]);
            }
        }
    }
    if (static_cast<int>(records.size()) != kRecordCount) {
        fail(file, line_no,
             "the bank has " + std::to_string(records.size()) + " records, not " +
                 std::to_string(kRecordCount));
    }
    return records;
}

std::string generate(const std::vector<Record>& records, const std::string& source_name) {
    std::ostringstream out;
    out << "// Generated at build time by bank_gen from " << source_name << ". Do not edit:\n"
        << "// change the data file and rebuild.\n"
        << "#include <string_view>\n\n"
        << "#include \"engine/question_bank.hpp\"\n\n"
        << "namespace oq::game {\n\n"
        << "const std::array<BankText, kQuestionCount> bank_texts = {{\n";
    for (const auto& r : records) {
        auto text = [&](std::size_t i) { return view_expr(r.texts[i].value_or("")); };
        out << "    // " << r.number << "\n"
            << "    {" << text(0) << ",\n"
            << "     " << text(1) << ",\n"
            << "     {{" << text(2) << ",\n"
            << "       " << text(3) << ",\n"
            << "       " << text(4) << ",\n"
            << "       " << text(5) << "}},\n"
            << "     " << text(6) << "},\n";
    }
    out << "}};\n\n}  // namespace oq::game\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bank_gen <questions.txt> <output.cpp>\n";
        return 2;
    }
    const std::string source = argv[1];
    const std::string output = argv[2];
    const auto records = parse(source);
    std::string name = source;
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) {
        auto parent = name.find_last_of('/', slash - 1);
        name = name.substr(parent == std::string::npos ? 0 : parent + 1);
    }
    const std::string code = generate(records, name);
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << code;
    if (!out.flush()) fail(output, 0, "cannot write the file");
    return 0;
}
