#pragma once
#include <array>
#include <cstdint>

namespace gd {

constexpr uint16_t kBuiltInFontBytes = 256 * 14;
// The glyphs of the built-in 8 x 14 text font in file order (bit 7 = leftmost pixel).
extern const std::array<uint8_t, kBuiltInFontBytes> kBuiltInFont;

}  // namespace gd
