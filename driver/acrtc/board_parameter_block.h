#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

// Patterns of LineStyleTable, styles 0..9.
constexpr uint16_t kLineStyles = 10;

// Where BoardOptionWord stands among the block's first two words: before BitsPerPixel on most boards,
// behind it on the zantLINEA 530 and 511.
enum class OptionWordPlace : uint8_t { before_bits_per_pixel, after_bits_per_pixel };

#pragma pack(push, 1)
// The HD63484 drivers' board parameters, right behind the DriverDescription; most of it is reachable as
// parameters 1500-1570.
struct BoardParameterBlock {
    // BoardOptionWord (parameter 1570) and BitsPerPixel (4 or 8), in the board's order.
    uint16_t option_and_depth[2];
    uint16_t line_styles[kLineStyles];  // LineStyleTable: patterns of styles 0..9, first pixel in bit 0
    uint16_t ports[5];            // BoardPorts, 1500-1504
    uint16_t register_image[65];  // AcrtcRegisterImage, 1505-1569
};
#pragma pack(pop)
static_assert(sizeof(BoardParameterBlock) == 164);

// The word of the block that holds BoardOptionWord, and the one that holds BitsPerPixel.
constexpr size_t option_word_index(OptionWordPlace p) { return p == OptionWordPlace::before_bits_per_pixel ? 0 : 1; }
constexpr size_t bits_per_pixel_index(OptionWordPlace p) { return 1 - option_word_index(p); }
static_assert(offsetof(BoardParameterBlock, ports) == 24);
static_assert(offsetof(BoardParameterBlock, register_image) == 34);

}  // namespace gd
