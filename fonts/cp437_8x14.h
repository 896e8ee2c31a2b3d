#pragma once
#include <array>
#include <cstdint>

namespace fonts {

// One 8 x 14 bitmap font in code page 437, kept once for everything that carries it: the drivers' built-in
// text font and the simulated TIGA board's font 0. Glyphs in code order, 14 rows each, bit 7 leftmost.
constexpr uint16_t kCp437Font8x14Bytes = 256 * 14;
extern const std::array<uint8_t, kCp437Font8x14Bytes> kCp437Font8x14;

}  // namespace fonts
