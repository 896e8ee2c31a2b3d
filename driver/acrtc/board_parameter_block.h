#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

// Patterns of LineStyleTable, styles 0..9.
constexpr uint16_t kLineStyles = 10;

#pragma pack(push, 1)
// The HD63484 drivers' board parameters, right behind the DriverDescription; most of it is reachable as
// parameters 1500-1570.
struct BoardParameterBlock {
    uint16_t option_word;         // BoardOptionWord, 1570
    uint16_t bits_per_pixel;      // 4 or 8
    uint16_t line_styles[kLineStyles];  // LineStyleTable: patterns of styles 0..9, first pixel in bit 0
    uint16_t ports[5];            // BoardPorts, 1500-1504
    uint16_t register_image[65];  // AcrtcRegisterImage, 1505-1569
};
#pragma pack(pop)
static_assert(sizeof(BoardParameterBlock) == 164);
static_assert(offsetof(BoardParameterBlock, ports) == 24);
static_assert(offsetof(BoardParameterBlock, register_image) == 34);

}  // namespace gd
