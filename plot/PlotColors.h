// The plot's colors, opaque, as 0xAARRGGBB.
#pragma once

#include <cstdint>

using Color = std::uint32_t;

inline constexpr Color clBlack = 0xFF000000;
inline constexpr Color clWhite = 0xFFFFFFFF;
inline constexpr Color clBlue = 0xFF0000FF;
inline constexpr Color clNavy = 0xFF000080;
inline constexpr Color clRed = 0xFFFF0000;
