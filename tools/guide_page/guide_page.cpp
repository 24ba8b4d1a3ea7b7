// guide_page: writes the browser edition's page of the series guide from its Markdown.
//
// Usage: guide_page <series-guide.md> <series-guide.html>
// Exit status: 0 when the page is written, 1 when a file cannot be read or written, 2 on a usage
// error.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "guide_page/markdown_page.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: guide_page <series-guide.md> <series-guide.html>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "guide_page: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::ostringstream markdown;
    markdown << in.rdbuf();
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << oq::guide::guide_page(markdown.str());
    if (!out.flush()) {
        std::cerr << "guide_page: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
