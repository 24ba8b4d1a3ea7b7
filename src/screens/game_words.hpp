// The screens' words as the game hands them to the console: drawn rows made paragraphs, prompts
// without the marks that frame them, and the waits every screen asks for the same way.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/game_words.hpp"
#include "engine/game_state.hpp"

namespace oq::game {

// What the keys of a yes-or-no question and the keys that quit stand for, in every wait that
// names them.
inline constexpr std::string_view kYesMeaning = "Yes";
inline constexpr std::string_view kNoMeaning = "No";
inline constexpr std::string_view kQuitMeaning = "Quit";

// Rows of running text as paragraphs: a blank row ends one, the rows of one are joined by a space.
std::vector<std::string> paragraphs_of(std::span<const std::string_view> rows);

// A prompt as drawn ("< Press any key. >") without its padding and its arrows.
std::string prompt_words(std::string_view drawn);

// A wait's words: its kind, its prompt as drawn (padding left off), the keys it names and what the
// others do.
console::Asked asking(console::AskKind kind, std::string_view prompt,
                      std::vector<console::AskedKey> keys = {},
                      console::OtherKeys others = console::OtherKeys::go_on,
                      std::uint8_t default_key = 0);

// Asks for any key, with the prompt the screen draws as `drawn`.
void ask_any_key(Game& game, std::string_view drawn);

// Tells a page of prose, its title as drawn (padding left off).
void tell_page(Game& game, std::string_view title, std::vector<std::string> paragraphs);

}  // namespace oq::game
