#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "fonts/cp437_8x14.h"

namespace pc {

// Font 0 of the board's graphics manager: the 8 x 14 code page 437 font.
constexpr uint16_t kTigaRomFontBytes = fonts::kCp437Font8x14Bytes;
inline const std::array<uint8_t, kTigaRomFontBytes>& kTigaRomFont = fonts::kCp437Font8x14;

// A font the board draws text with: glyphs of `height` rows of `row_bytes` bytes (bit 7 of the first byte
// the leftmost pixel), each with its own width.
struct TigaFont {
    uint16_t first = 0, last = 0;
    uint16_t widest = 0;
    uint16_t fixed_width = 0;  // 0: the characters differ in width
    uint16_t height = 0;
    uint16_t row_bytes = 1;
    std::vector<uint8_t> widths;  // per character from `first`
    std::vector<uint8_t> glyphs;

    bool has(uint8_t code) const { return code >= first && code <= last; }
    uint16_t width_of(uint8_t code) const { return has(code) ? widths[code - first] : 0; }
    bool bit(uint8_t code, int x, int y) const;
};

// The font image as the font install command takes it, and as a TIGA font file holds it:
//   0 signature 0x8040, 2 length of the whole image (32 bits), 6 first code, 8 last code, 10 widest width,
//   12 fixed width (0: proportional), 14 height (1..64), 16 bytes per glyph row (1 or 2),
//   18 for a proportional font one width byte per character, then the glyphs in code order.
constexpr uint16_t kTigaFontSignature = 0x8040;
constexpr uint16_t kTigaFontHeaderBytes = 18;
// The font an image describes, or none when any field is out of range or the glyphs go beyond the image
// (its length field, or the bytes there are when fewer).
std::optional<TigaFont> parse_tiga_font(std::span<const uint8_t> image);
// An image of a font (the inverse of the parser).
std::vector<uint8_t> tiga_font_image(const TigaFont& font);
// Font 0, built into the graphics manager.
const TigaFont& tiga_rom_font();

// The 58-byte font record of the font information command: the widest width at 0x24, the fixed width at
// 0x2A, the height at 0x2C; the first and last codes at 0x20 and 0x22, the baseline at 0x2E.
constexpr uint16_t kTigaFontInfoBytes = 58;
std::array<uint8_t, kTigaFontInfoBytes> tiga_font_info(const TigaFont& font);

}  // namespace pc
