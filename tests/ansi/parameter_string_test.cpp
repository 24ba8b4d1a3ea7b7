// Terminfo parameter strings filled in by our interpreter, checked against ncurses' own tparm.
#include "console/ansi/parameter_string.hpp"

#include <curses.h>
#include <gtest/gtest.h>
#include <term.h>

#include <string>
#include <vector>

namespace {

using oq::console::ansi::expand_parameters;

std::string ncurses_fill(const std::string& templ, int p1, int p2) {
    const char* filled = tiparm(templ.c_str(), p1, p2);
    return filled == nullptr ? std::string() : std::string(filled);
}

// Templates as real terminfo entries spell them, and the rarer parts of the language.
const std::vector<std::string> kTemplates = {
    "\x1b[%i%p1%d;%p2%dH",                                                 // cup
    "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m",   // xterm setaf
    "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m",  // xterm setab
    "\x1b[%?%p1%{8}%<%t3%p1%d%e38:2::%p1%{65536}%/%d:%p1%{256}%/%{255}%&%d:%p1%{255}%&%d%;m",
    "\x1b[3%p1%dm",                                                 // linux setaf
    "\x1b[%p1%d q",                                                 // Ss
    "\x1b=%p1%' '%+%c%p2%' '%+%c",                                  // a vt52-style cup
    "%p1%02d|%p2%3d|%p1%x|%p1%X|%p1%o|%p2%:-4d|",                   // widths and bases
    "%p1%Pa%p2%PB%gB%ga%-%d",                                       // variables
    "%p1%!%d %p1%~%d %p1%p2%m%d %p1%p2%&%d %p1%p2%|%d %p1%p2%^%d",  // logic and bits
    "%p1%p2%>%t>%e%p1%p2%=%t=%e<%;",                                // else-if chains
    "%?%p1%t%?%p2%tboth%eone%;%eno%;",                              // nested conditions
    "%p1%p2%A%d %p1%p2%O%d %p1%{3}%*%{7}%/%d",
    "100%% sure",
};

TEST(ParameterString, MatchesNcursesOnEveryTemplateAndParameter) {
    const std::vector<std::pair<int, int>> parameters = {{0, 0},     {1, 79},       {7, 8},
                                                         {8, 0},     {15, 24},      {16, 3},
                                                         {255, 255}, {0x5555FF, 1}, {0xFFFFFF, 2}};
    for (const std::string& templ : kTemplates) {
        for (const auto& [p1, p2] : parameters) {
            EXPECT_EQ(expand_parameters(templ, p1, p2), ncurses_fill(templ, p1, p2))
                << "template " << ::testing::PrintToString(templ) << " with " << p1 << ", " << p2;
        }
    }
}

TEST(ParameterString, BrokenTemplatesEndQuietly) {
    // Cut-off escapes, unbalanced conditions, a stack popped empty, division by zero.
    for (const char* templ : {"%", "%p", "%{12", "%'", "%?%p1%t", "%e%;x", "%d%d%+%c",
                              "%p1%{0}%/%d", "%p1%{0}%m%d", "%:", "%P", "%g"}) {
        EXPECT_NO_THROW(expand_parameters(templ, 5, 6)) << templ;
    }
    EXPECT_EQ(expand_parameters("a%p1%{0}%/%db", 5), "a0b");
}

}  // namespace
