// The table of named keys: the console key of each and the name a browser gives it.
#include "console/named_keys.hpp"

#include <array>

namespace oq::console {
namespace {

// Turns a named key into its console key or its browser name by using the enumerator's value as an
// index into one constant table, with no search and no state to set up. Both lookups rest on row
// order alone, which is proved while compiling, so neither checks anything at run time.
struct NamedKeyRow {
    NamedKey named;
    std::string_view dom_key;  // KeyboardEvent.key
    Key key;
};

// clang-format off
constexpr std::array<NamedKeyRow, kNamedKeyCount> kNamedKeys{{
    {NamedKey::enter,     "Enter",      keys::enter},
    {NamedKey::escape,    "Escape",     keys::esc},
    {NamedKey::backspace, "Backspace",  Key::character(keys::kBackspace)},
    {NamedKey::tab,       "Tab",        Key::character(keys::kTab)},
    {NamedKey::up,        "ArrowUp",    keys::up},
    {NamedKey::down,      "ArrowDown",  keys::down},
    {NamedKey::left,      "ArrowLeft",  keys::left},
    {NamedKey::right,     "ArrowRight", keys::right},
    {NamedKey::home,      "Home",       keys::home},
    {NamedKey::end,       "End",        keys::end},
    {NamedKey::page_up,   "PageUp",     keys::page_up},
    {NamedKey::page_down, "PageDown",   keys::page_down},
    {NamedKey::insert,    "Insert",     keys::insert},
    {NamedKey::del,       "Delete",     keys::del},
    {NamedKey::f1,        "F1",         keys::function_key(1)},
    {NamedKey::f2,        "F2",         keys::function_key(2)},
    {NamedKey::f3,        "F3",         keys::function_key(3)},
    {NamedKey::f4,        "F4",         keys::function_key(4)},
    {NamedKey::f5,        "F5",         keys::function_key(5)},
    {NamedKey::f6,        "F6",         keys::function_key(6)},
    {NamedKey::f7,        "F7",         keys::function_key(7)},
    {NamedKey::f8,        "F8",         keys::function_key(8)},
    {NamedKey::f9,        "F9",         keys::function_key(9)},
    {NamedKey::f10,       "F10",        keys::function_key(10)},
    {NamedKey::f11,       "F11",        keys::function_key(11)},
    {NamedKey::f12,       "F12",        keys::function_key(12)},
}};
// clang-format on

// The rows follow the enumeration, so a key's row is found by its number.
constexpr bool rows_in_enum_order() {
    for (std::size_t i = 0; i < kNamedKeys.size(); ++i) {
        // Enumerators count from 0, so up is 4 and its row must sit at index 4; were that row left
        // out, down (5) would move there and the check would fail.
        if (static_cast<std::size_t>(kNamedKeys[i].named) != i) return false;
    }
    return true;
}
// Stops the build on a misplaced row, which would otherwise quietly answer with another key's
// data. The table's size comes from f12, so f12 has to stay the last enumerator.
static_assert(rows_in_enum_order());

}  // namespace

// The key must be one of the enumerators, as the index is not range-checked.
Key console_key(NamedKey key) {
    return kNamedKeys[static_cast<std::size_t>(key)].key;
}

// The view points into a string literal, so it stays valid for the whole run.
std::string_view dom_name(NamedKey key) {
    return kNamedKeys[static_cast<std::size_t>(key)].dom_key;
}

}  // namespace oq::console
