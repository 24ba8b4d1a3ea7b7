// The window's own icon: the picture the package installs for the desktop menu
// (packaging/orbitalquiz-48.png), as RGBA bytes generated at build time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace oq::console::window {

inline constexpr int kWindowIconSize = 48;
inline constexpr std::size_t kWindowIconBytes = kWindowIconSize * kWindowIconSize * 4;

// Row by row from the top, each pixel R, G, B, A.
extern const std::array<std::uint8_t, kWindowIconBytes> kWindowIconRgba;

}  // namespace oq::console::window
