// The table of edges each box-drawing and block glyph of code page 437 reaches.
#include "console/pixels/glyph_edges.hpp"

#include <array>
#include <utility>

namespace oq::console::pixels {
namespace {

constexpr unsigned T = kTop, B = kBottom, L = kLeft, R = kRight;

// Code page 437 0xB3-0xDF: the single and double frame pieces, then the full and half blocks. The
// shades 0xB0-0xB2 are left out: their pattern need not touch every edge (and a VGA leaves their
// ninth column dark).
constexpr std::array<std::pair<std::uint8_t, unsigned>, 45> kLineGlyphs{{
    {0xB3, T | B},         {0xB4, T | B | L},     {0xB5, T | B | L},     {0xB6, T | B | L},
    {0xB7, B | L},         {0xB8, B | L},         {0xB9, T | B | L},     {0xBA, T | B},
    {0xBB, B | L},         {0xBC, T | L},         {0xBD, T | L},         {0xBE, T | L},
    {0xBF, B | L},         {0xC0, T | R},         {0xC1, T | L | R},     {0xC2, B | L | R},
    {0xC3, T | B | R},     {0xC4, L | R},         {0xC5, T | B | L | R}, {0xC6, T | B | R},
    {0xC7, T | B | R},     {0xC8, T | R},         {0xC9, B | R},         {0xCA, T | L | R},
    {0xCB, B | L | R},     {0xCC, T | B | R},     {0xCD, L | R},         {0xCE, T | B | L | R},
    {0xCF, T | L | R},     {0xD0, T | L | R},     {0xD1, B | L | R},     {0xD2, B | L | R},
    {0xD3, T | R},         {0xD4, T | R},         {0xD5, B | R},         {0xD6, B | R},
    {0xD7, T | B | L | R}, {0xD8, T | B | L | R}, {0xD9, T | L},         {0xDA, B | R},
    {0xDB, T | B | L | R}, {0xDC, B | L | R},     {0xDD, T | B | L},     {0xDE, T | B | R},
    {0xDF, T | L | R},
}};

}  // namespace

unsigned required_edges(std::uint8_t ch) {
    for (const auto& [code, edges] : kLineGlyphs) {
        if (code == ch) return edges;
    }
    return 0;
}

unsigned reached_edges(const Glyph& g) {
    unsigned edges = 0;
    if (g.front() != 0) edges |= kTop;
    if (g.back() != 0) edges |= kBottom;
    for (int y = 0; y < kGlyphHeight; ++y) {
        if (lit(g, 0, y)) edges |= kLeft;
        if (lit(g, kGlyphWidth - 1, y)) edges |= kRight;
    }
    return edges;
}

std::string edge_names(unsigned edges) {
    constexpr std::array<std::pair<unsigned, const char*>, 4> kNames{
        {{kTop, "top"}, {kBottom, "bottom"}, {kLeft, "left"}, {kRight, "right"}}};
    std::string names;
    for (const auto& [edge, name] : kNames) {
        if ((edges & edge) == 0) continue;
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names;
}

}  // namespace oq::console::pixels
