// Texts the opening screens and the order-information page share: the maker's credit and notice,
// and the key prompt.
#pragma once

#include <string_view>

namespace oq::game {

inline constexpr std::string_view kProductionCredit = "Ombrex Software Production's";
inline constexpr std::string_view kMakerNotice = "Copyright (C) Quennelbrook";
inline constexpr std::string_view kPressAnyKey = "< Press any key. >";

}  // namespace oq::game
