/*
 * Converts a small Markdown dialect to HTML line by line. convert cuts the input at line ends and
 * feeds each line to a BlockWriter, which keeps one block open at a time and gathers paragraph and
 * item text until that block or item ends. Only then does inline_html turn the gathered text into
 * escaped HTML with its inline marks, so a mark may open on one source line and close on the next.
 * Closing the last block yields a Converted with the HTML, the title and the contents entries;
 * markdown_blocks returns just the HTML, while guide_page wraps all three in a page.
 */
#include "guide_page/markdown_page.hpp"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace oq::guide {
namespace {

// Makes text fit for HTML element content and double-quoted attributes. Each input character is
// looked at once, so the '&' of an entity written here is not escaped again: "a<b" gives "a&lt;b".
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Where the single '*' that closes an emphasis opened before `from` stands, skipping "**" pairs.
std::size_t closing_star(std::string_view text, std::size_t from) {
    // In "*a **b** c*" with `from` 1, the pairs at 3 and 6 are stepped over whole and the result
    // is 10. Without the extra ++i the second star of a pair would pass for a single one.
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] != '*') continue;
        if (i + 1 < text.size() && text[i + 1] == '*') {
            ++i;
            continue;
        }
        return i;
    }
    return std::string_view::npos;
}

// One line of text with its inline marks. A mark without its closing twin stays as written.
std::string inline_html(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // Order matters: code comes first so that stars between backticks stay literal, and "**"
        // is tried before "*" so that a strong is not taken for an emphasis. Strong and emphasis
        // recurse on the text between their marks, which is shorter each time, so the recursion
        // ends.
        if (text[i] == '`') {
            const std::size_t end = text.find('`', i + 1);
            if (end != std::string_view::npos) {
                out += "<code>" + escaped(text.substr(i + 1, end - i - 1)) + "</code>";
                i = end + 1;
                continue;
            }
        } else if (text.substr(i, 2) == "**") {
            // For "**a *b***" the search finds 6, the first of three closing stars; the loop moves
            // `end` to 7, which leaves "a *b*" as the inner text with its emphasis whole.
            std::size_t end = text.find("**", i + 2);
            // In "***" the emphasis inside closes first: the strong closes on the last two.
            while (end != std::string_view::npos && end + 2 < text.size() && text[end + 2] == '*') {
                ++end;
            }
            if (end != std::string_view::npos) {
                out += "<strong>" + inline_html(text.substr(i + 2, end - i - 2)) + "</strong>";
                i = end + 2;
                continue;
            }
        } else if (text[i] == '*') {
            const std::size_t end = closing_star(text, i + 1);
            if (end != std::string_view::npos) {
                out += "<em>" + inline_html(text.substr(i + 1, end - i - 1)) + "</em>";
                i = end + 1;
                continue;
            }
        }
        // Reached by ordinary characters and by marks that found no closing twin. Going byte by
        // byte keeps UTF-8 text intact, because only ASCII characters are ever replaced.
        out += escaped(text.substr(i, 1));
        ++i;
    }
    return out;
}

// The text a reader sees, without the marks: for the page's title.
std::string plain_text(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != '*' && c != '`') out += c;
    }
    return out;
}

// "Title and premise" -> "title-and-premise": letters and digits, runs of anything else as '-'.
std::string slug(std::string_view text) {
    // The marks are dropped first, so "2. **Cast**" gives "2-cast". A '-' is added only after a
    // letter or digit, which rules out leading and doubled dashes; the last loop removes a
    // trailing one. Text without letters or digits gives an empty string.
    std::string out;
    for (char c : plain_text(text)) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!out.empty() && out.back() != '-') {
            out += '-';
        }
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out;
}

// Strips spaces at both ends and also '\r' at the back, since lines are cut at '\n' alone and a
// CRLF file leaves the '\r' on them. Tabs stay.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The number of an "N. " item, or 0 when the line is none.
int item_number(std::string_view line) {
    std::size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) {
        ++digits;
    }
    // The digits must start the line and be followed by a dot and a space: "12. Text" gives 12,
    // "1.5" and "a1. " give 0. An item numbered 0 also counts as no item.
    if (digits == 0 || line.substr(digits, 2) != ". ") return 0;
    return std::stoi(std::string(line.substr(0, digits)));
}

// Splits a row at its bars after taking off one outer bar at each end, so "| a | b |" gives "a"
// and "b". An empty cell is kept as an empty string, which holds the later columns in place.
std::vector<std::string> table_cells(std::string_view row) {
    row = trimmed(row);
    if (row.starts_with('|')) row.remove_prefix(1);
    if (row.ends_with('|')) row.remove_suffix(1);
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = row.find('|', start);
        // When no bar is left, `bar` is npos and the length is far too large; substr cuts it to
        // the rest of the row, which is the last cell.
        cells.emplace_back(trimmed(row.substr(start, bar - start)));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return cells;
}

bool is_separator_row(std::string_view row) {
    return trimmed(row).find_first_not_of("|-: ") == std::string_view::npos;
}

struct Converted {
    std::string html;
    std::string title;                                          // the first heading, plain
    std::vector<std::pair<std::string, std::string>> contents;  // id, HTML of each "## " heading
};

// State machine over the lines. `block_` names the one open block, and `list_` differs from none
// only while that block is a list. Text is handed in through line(), in order, and finish() comes
// last.
class BlockWriter {
  public:
    void line(std::string_view raw) {
        // A fenced block (```) is shown as written: lines starting with # are not headings there.
        if (raw.starts_with("```")) {
            // Read before close(), which resets `block_`: afterwards an opening fence could not be
            // told from a closing one. Whatever follows the backticks on a fence line is dropped.
            const bool opening = block_ != Block::code;
            close();
            if (opening) {
                block_ = Block::code;
                out_.html += "<pre>";
            }
            return;
        }
        // Checked before trimming and before the blank-line test, so code keeps its indentation
        // and empty lines.
        if (block_ == Block::code) {
            out_.html += escaped(raw) + "\n";
            return;
        }
        const std::string_view text = trimmed(raw);
        // A blank line ends the open block of any kind, so two items with a blank line between
        // them land in separate lists.
        if (text.empty()) return close();
        if (raw.starts_with('#')) return heading(text);
        if (text.starts_with('|')) return table_row(text);
        if (raw.starts_with("- ")) return item(List::bulleted, 0, text.substr(2));
        if (const int n = item_number(raw); n > 0) {
            return item(List::numbered, n, text.substr(text.find(". ") + 2));
        }
        // An indented line continues the list item above it; any other line, the paragraph.
        if (raw.starts_with(' ') && list_ != List::none) {
            item_text_ += ' ';
            item_text_ += text;
            return;
        }
        // A paragraph line directly under a table ends that table; under another paragraph line it
        // joins it with a space.
        if (block_ != Block::paragraph) close();
        block_ = Block::paragraph;
        if (!paragraph_.empty()) paragraph_ += ' ';
        paragraph_ += text;
    }

    // Closes the last block, which would otherwise lack its text or end tag, then moves the result
    // out, so it is meant to be called once.
    Converted finish() {
        close();
        return std::move(out_);
    }

  private:
    enum class Block { none, paragraph, list, table, code };
    enum class List { none, bulleted, numbered };

    // Writes a heading at once, as it never spans lines. Second-level headings use the same slug
    // for their id and their contents entry, which is what makes the contents links land.
    void heading(std::string_view text) {
        close();
        const std::size_t level = text.find_first_not_of('#');
        // The level is the count of leading '#': "## Cast" has 2. The retry gets a leading space
        // so that line() does not send it back here, and since close() has already ended any list,
        // it starts a paragraph instead of continuing an item.
        if (level == std::string_view::npos || level > 6 || text[level] != ' ') {
            return line(" " + std::string(text));  // "#hashtag" is text, not a heading
        }
        const std::string_view words = trimmed(text.substr(level));
        const std::string tag = "h" + std::to_string(level);
        std::string id;
        if (level >= 2) id = slug(words);
        if (level == 2) out_.contents.emplace_back(id, inline_html(words));
        if (level == 1 && out_.title.empty()) out_.title = plain_text(words);
        out_.html += "<" + tag + (id.empty() ? "" : " id=\"" + id + "\"") + ">" +
                     inline_html(words) + "</" + tag + ">\n";
    }

    // Opens a list, or ends the item before in a list of the same kind. Only the first number of a
    // list is used: a list opening with "7. " gets start="7", and the browser counts on from
    // there.
    void item(List kind, int number, std::string_view text) {
        if (block_ != Block::list || list_ != kind) {
            close();
            block_ = Block::list;
            list_ = kind;
            if (kind == List::bulleted) {
                out_.html += "<ul>\n";
            } else {
                // Numbering goes on across the seasons: the second list starts where it says.
                out_.html += number == 1 ? std::string("<ol>\n")
                                         : "<ol start=\"" + std::to_string(number) + "\">\n";
            }
        } else {
            end_item();
        }
        // Held back instead of written, because indented lines may still add to it; end_item()
        // writes it when the next item or the end of the list comes.
        item_text_ = text;
    }

    void end_item() {
        out_.html += "<li>" + inline_html(item_text_) + "</li>\n";
        item_text_.clear();
    }

    void table_row(std::string_view text) {
        if (block_ != Block::table) {
            close();
            block_ = Block::table;
            out_.html += "<table>\n<thead>\n" + row_html(text, "th") + "</thead>\n<tbody>\n";
            return;
        }
        // The test applies to every row after the header, so any row made up only of bars, dashes,
        // colons and spaces is left out.
        if (!is_separator_row(text)) out_.html += row_html(text, "td");
    }

    static std::string row_html(std::string_view text, const std::string& cell_tag) {
        std::string row = "<tr>";
        for (const std::string& cell : table_cells(text)) {
            row += "<" + cell_tag + ">" + inline_html(cell) + "</" + cell_tag + ">";
        }
        return row + "</tr>\n";
    }

    // Writes what the open block still owes, its gathered text or its end tags, and returns to the
    // state without a block. With nothing open it writes nothing, so callers need not check first.
    void close() {
        switch (block_) {
            case Block::paragraph:
                out_.html += "<p>" + inline_html(paragraph_) + "</p>\n";
                // Must be emptied: line() puts a joining space before new text whenever something
                // is left here.
                paragraph_.clear();
                break;
            case Block::list:
                end_item();
                out_.html += list_ == List::bulleted ? "</ul>\n" : "</ol>\n";
                list_ = List::none;
                break;
            case Block::table:
                out_.html += "</tbody>\n</table>\n";
                break;
            case Block::code:
                out_.html += "</pre>\n";
                break;
            case Block::none:
                break;
        }
        block_ = Block::none;
    }

    Converted out_;
    Block block_ = Block::none;
    List list_ = List::none;
    std::string paragraph_;
    std::string item_text_;
};

Converted convert(std::string_view markdown) {
    BlockWriter writer;
    while (!markdown.empty()) {
        const std::size_t end = markdown.find('\n');
        writer.line(markdown.substr(0, end));
        // The last line may lack a '\n'; it has been handed over whole by then. Input that does
        // end in '\n' leaves an empty view, so no extra blank line is fed.
        if (end == std::string_view::npos) break;
        markdown.remove_prefix(end + 1);
    }
    return writer.finish();
}

// The page's look: the game page's dark grey and light text, the VGA palette's cyan for links,
// a measure that stays readable on a wide screen, tables that scroll sideways on a phone.
constexpr std::string_view kStyle =
    R"(html, body { margin: 0; background: #202020; color: #c0c0c0; }
body { font-family: sans-serif; line-height: 1.5; }
main { max-width: 52em; margin: 0 auto; padding: 8px 16px 32px; }
a { color: #55ffff; }
h1, h2, h3 { color: #ffffff; line-height: 1.2; }
h2 { border-bottom: 1px solid #555555; padding-bottom: 4px; margin-top: 2em; }
strong { color: #ffffff; }
table { border-collapse: collapse; display: block; overflow-x: auto; margin: 1em 0; }
th, td { border: 1px solid #555555; padding: 4px 8px; text-align: left; vertical-align: top; }
th { background: #0000aa; color: #ffffff; }
nav ul { columns: 2; padding-left: 1.2em; }
pre { background: #000000; color: #c0c0c0; padding: 8px 12px; overflow-x: auto; }
)";

}  // namespace

std::string markdown_blocks(std::string_view markdown) {
    return convert(markdown).html;
}

std::string guide_page(std::string_view markdown) {
    const Converted page = convert(markdown);
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>" +
        escaped(page.title) + "</title>\n<link rel=\"icon\" href=\"data:,\">\n<style>\n" +
        std::string(kStyle) +
        "</style>\n</head>\n<body>\n<main>\n"
        "<p><a href=\"index.html\">Back to the game</a></p>\n";
    // The contents go after the introduction: the first heading and the paragraphs under it.
    std::string contents;
    if (!page.contents.empty()) {
        contents = "<nav aria-label=\"Contents\">\n<ul>\n";
        for (const auto& [id, html] : page.contents) {
            contents += "<li><a href=\"#" + id + "\">" + html + "</a></li>\n";
        }
        contents += "</ul>\n</nav>\n";
    }
    // Text is escaped before it reaches the HTML, so "<h2" can only come from a second-level
    // heading. Without one the contents are empty too, and the first branch adds nothing to the
    // blocks.
    const std::size_t first_section = page.html.find("<h2");
    if (first_section == std::string::npos) {
        out += page.html + contents;
    } else {
        out += page.html.substr(0, first_section) + contents + page.html.substr(first_section);
    }
    return out + "</main>\n</body>\n</html>\n";
}

}  // namespace oq::guide
