#pragma once
#include <array>
#include <cstdint>

#include "driver/core/gd.h"
#include "driver/core/glyph_data.h"

namespace gd {

// The text font (FontHeader and the glyph store of DriverBuffers) and the marker symbols.

// The glyph bytes of a font of this width and height: 256 glyphs of `height` rows, a byte per row up to
// width 8, a word per row above.
constexpr uint16_t font_glyph_bytes(uint16_t width, uint16_t height) {
    return uint16_t(256u * height * (width > 8 ? 2u : 1u));
}
constexpr uint16_t kFontStoreBytes = font_glyph_bytes(16, 24);  // 12288

// Reads the FONT file named by the NUL-terminated text at DS:path (header 0x55AA, width 1..16, height
// 1..24, then the glyphs) over the text font; false, with the font in use as it was, when the file cannot
// be opened, its header is short or wrong, or a read fails. A file shorter than its glyph block replaces
// only the glyphs it holds; the font is in file order afterwards and is turned at the next graphics start.
bool font_load(Gd& g, uint16_t path);
// Turns every row of the text font once so that bit 0 is the leftmost pixel; nothing when already done.
void font_reverse_rows(Gd& g);
// The low `width` bits of a byte row in reverse order (the leftmost pixel, bit width - 1, becomes bit 0).
constexpr uint8_t font_reverse_bits(uint8_t row, uint16_t width) {
    uint8_t out = 0;
    for (uint16_t i = 0; i < width && i < 8; ++i)
        if (row & (1u << i)) out = uint8_t(out | 1u << (width - 1 - i));
    return out;
}

// MarkerFont as it is drawn: ten 8 x 8 symbols, top row first, bit 7 the leftmost column.
extern const std::array<uint8_t, kMarkerFontBytes> kMarkerFont;
// The marker symbols with their rows turned for the chip, as the driver's data holds them.
std::array<uint8_t, kMarkerFontBytes> marker_font_for_chip();

}  // namespace gd
