#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

#pragma pack(push, 1)
// The live description of the text font, laid out as the head of a FONT file: the built-in font is 8 x 14.
struct FontHeader {
    uint16_t signature;  // 0x55AA
    uint16_t width;      // pixels, 1..16
    uint16_t height;     // rows, 1..24
    uint16_t fourth;     // not used by the text code
};
#pragma pack(pop)
static_assert(sizeof(FontHeader) == 8);

constexpr FontHeader kBuiltInFontHeader{0x55AA, 8, 14, 0};

}  // namespace gd
