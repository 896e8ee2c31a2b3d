#pragma once
#include <array>
#include <cstdint>

#include "fonts/cp437_8x14.h"

namespace gd {

constexpr uint16_t kBuiltInFontBytes = fonts::kCp437Font8x14Bytes;
// The glyphs of the built-in 8 x 14 text font in file order (bit 7 = leftmost pixel).
inline const std::array<uint8_t, kBuiltInFontBytes>& kBuiltInFont = fonts::kCp437Font8x14;

}  // namespace gd
