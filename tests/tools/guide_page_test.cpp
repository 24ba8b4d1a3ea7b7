// Tests of the converter that makes the browser edition's page of the series guide: each kind of
// block and mark the guide uses, and the real guide converted whole.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "guide_page/markdown_page.hpp"

namespace oq::guide {
namespace {

// One conversion: the Markdown given and the exact HTML expected. The name labels failures and
// also becomes part of the test's name.
struct BlockCase {
    const char* name;
    const char* markdown;
    const char* html;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BlockCase; without it a failing case would be printed as raw bytes.
void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.name;
}

class MarkdownBlocks : public testing::TestWithParam<BlockCase> {};

TEST_P(MarkdownBlocks, ConvertAsTheGuideNeeds) {
    // The whole output is compared, newlines included; the Markdown is added to a failure because
    // the name alone does not show the input.
    EXPECT_EQ(markdown_blocks(GetParam().markdown), GetParam().html) << GetParam().markdown;
}

// Every expected block ends with a newline. The first case also fixes how ids are made, "Title and
// premise" giving "title-and-premise", and that the top heading has none.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkdownBlocks,
    testing::Values(
        BlockCase{"headings", "# *Skyguard*: a guide\n## Title and premise\n### Season 1",
                  "<h1><em>Skyguard</em>: a guide</h1>\n"
                  "<h2 id=\"title-and-premise\">Title and premise</h2>\n"
                  "<h3 id=\"season-1\">Season 1</h3>\n"},
        BlockCase{"paragraph lines are joined and escaped", "Rook & Kroon\n<said> \"so\"\n\nNext",
                  "<p>Rook &amp; Kroon &lt;said&gt; &quot;so&quot;</p>\n<p>Next</p>\n"},
        BlockCase{"inline marks, and a mark without its twin kept",
                  "**Lanner class**, the *Kestrel Six*'s `code`, 3 * 4",
                  "<p><strong>Lanner class</strong>, the <em>Kestrel Six</em>'s "
                  "<code>code</code>, 3 * 4</p>\n"},
        BlockCase{"emphasis inside strong", "**the *Black Ledger***",
                  "<p><strong>the <em>Black Ledger</em></strong></p>\n"},
        BlockCase{"bulleted items with continued lines",
                  "- **Kettle**: the core\n  of the ship\n- Tally",
                  "<ul>\n<li><strong>Kettle</strong>: the core of the ship</li>\n<li>Tally</li>\n"
                  "</ul>\n"},
        BlockCase{"numbered items go on from where the list starts",
                  "15. **Toll**: the Tithe\n    takes a memory.\n16. **Biscuit**",
                  "<ol start=\"15\">\n<li><strong>Toll</strong>: the Tithe takes a memory.</li>\n"
                  "<li><strong>Biscuit</strong></li>\n</ol>\n"},
        BlockCase{"a list ends at a blank line, a paragraph at a list", "- one\n\nAfter\n- two",
                  "<ul>\n<li>one</li>\n</ul>\n<p>After</p>\n<ul>\n<li>two</li>\n</ul>\n"},
        BlockCase{"a table: header row, separator skipped, empty cell kept",
                  "| Line | Who |\n|---|---|\n| \"Duck.\" | **Pell** |\n| \"Watch and Ward\" | |",
                  "<table>\n<thead>\n<tr><th>Line</th><th>Who</th></tr>\n</thead>\n<tbody>\n"
                  "<tr><td>&quot;Duck.&quot;</td><td><strong>Pell</strong></td></tr>\n"
                  "<tr><td>&quot;Watch and Ward&quot;</td><td></td></tr>\n</tbody>\n</table>\n"},
        BlockCase{"a fenced block as written, its # lines no headings",
                  "Before\n```\n# accepted: leak <27>\n  answer1: A\n```\nAfter",
                  "<p>Before</p>\n<pre># accepted: leak &lt;27&gt;\n  answer1: A\n</pre>\n"
                  "<p>After</p>\n"}),
    [](const testing::TestParamInfo<BlockCase>& info) {
        std::string name;
        // GoogleTest takes only letters, digits and underscores here, so "a table: header" becomes
        // "a_table__header". Names must still differ after this, or the suite is refused.
        for (const char* c = info.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
        return name;
    });

std::string players_guide() {
    // The path is a macro set outside this code. A file that cannot be opened gives an empty
    // string, which the test checks for before it converts anything.
    std::ifstream in(OQ_SERIES_GUIDE);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    // The search resumes one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// The page a player opens: titled, every section in its contents, every episode listed, and no
// Markdown left over anywhere.
TEST(GuidePage, TheWholePlayersGuide) {
    const std::string markdown = players_guide();
    ASSERT_FALSE(markdown.empty()) << OQ_SERIES_GUIDE;
    const std::string page = guide_page(markdown);

    EXPECT_NE(page.find("<title>Skyguard: the series guide</title>"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"index.html\">Back to the game</a>"), std::string::npos);
    // The newline ties the mark to the start of a line and the space after it keeps "### " out. A
    // "## " line inside a fenced block would be counted here but make no heading, and the
    // comparisons below would then fail.
    const int sections = occurrences(markdown, "\n## ");
    // A lower bound, since with no sections found the two equalities below could hold for a page
    // without any.
    EXPECT_GE(sections, 8);
    EXPECT_EQ(occurrences(page, "<h2 id="), sections);
    // Contents entries are recognised as list items that open with a link into the page. Only
    // their number is checked, not where each one leads.
    EXPECT_EQ(occurrences(page, "<li><a href=\"#"), sections);
    // The episodes: three numbered lists, 1 to 14, 15 to 28 and 29 to 42.
    EXPECT_EQ(occurrences(page, "<ol"), 3);
    // The third list must keep its number from the guide instead of starting again at 1.
    EXPECT_NE(page.find("<ol start=\"29\">"), std::string::npos);
    EXPECT_NE(page.find("<li><strong>Last Light of the Kestrel</strong>:"), std::string::npos);

    // A single "*" is not in the list because the converter keeps a mark without its twin, as in
    // "3 * 4". The bar and the dash count only at the start of a line, as both may stand within a
    // sentence.
    for (const char* leftover : {"**", "\n|", "\n- ", "`"}) {
        EXPECT_EQ(page.find(leftover), std::string::npos) << "leftover Markdown: " << leftover;
    }
}

}  // namespace
}  // namespace oq::guide
