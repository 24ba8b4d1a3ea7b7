// Build-time generator: reads data/questions.txt with the engine's own volume reader and writes
// the C++ source of the constant table bank_texts and of the volume's header
// (src/engine/question_bank.hpp, src/engine/volume.hpp).
//
// Usage: bank_gen <questions.txt> <output.cpp>
//
// The format is the volume format, described at the top of data/questions.txt. Any error is
// printed as "file:line:column: error: ..." and no output is written; warnings are left to
// orbitalquiz --check-volume, which the tests run on the same file.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/volume_parser.hpp"

namespace {

using oq::game::Severity;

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

std::string generate(const oq::game::Volume& volume, const std::string& source_name) {
    std::ostringstream out;
    out << "// Generated at build time by bank_gen from " << source_name << ". Do not edit:\n"
        << "// change the data file and rebuild.\n"
        << "#include <string_view>\n\n"
        << "#include \"engine/question_bank.hpp\"\n"
        << "#include \"engine/volume.hpp\"\n\n"
        << "namespace oq::game {\n\n"
        << "const VolumeHeader our_volume_header = {\n"
        << "    " << view_expr(volume.name) << ",\n    {{\n";
    for (const std::string& title : volume.rank_titles)
        out << "        " << view_expr(title) << ",\n";
    out << "    }},\n    " << view_expr(volume.guide) << "};\n\n"
        << "const std::array<BankText, kQuestionCount> bank_texts = {{\n";
    int number = 0;
    for (const oq::game::VolumeEntry& e : volume.entries) {
        out << "    // " << ++number << "\n"
            << "    {" << view_expr(e.line1) << ",\n"
            << "     " << view_expr(e.line2) << ",\n"
            << "     {{" << view_expr(e.answers[0]) << ",\n"
            << "       " << view_expr(e.answers[1]) << ",\n"
            << "       " << view_expr(e.answers[2]) << ",\n"
            << "       " << view_expr(e.answers[3]) << "}},\n"
            << "     " << view_expr(e.bonus_fact) << "},\n";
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
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << source << ": cannot open the file\n";
        return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const oq::game::ParsedVolume parsed = oq::game::parse_volume(bytes);
    for (const oq::game::Diagnostic& d : parsed.diagnostics) {
        if (d.severity == Severity::error) std::cerr << format_diagnostic(source, d) << '\n';
    }
    if (!parsed.volume) return 1;
    std::string name = source;
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) {
        auto parent = name.find_last_of('/', slash - 1);
        name = name.substr(parent == std::string::npos ? 0 : parent + 1);
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << generate(*parsed.volume, name);
    if (!out.flush()) {
        std::cerr << output << ": cannot write the file\n";
        return 1;
    }
    return 0;
}
