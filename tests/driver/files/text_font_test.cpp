// The text font's pure parts: the size of a FONT file's glyph block, the turn of a row for the chip and
// the marker symbols as the driver's data holds them.
#include <gtest/gtest.h>

#include <cstdint>

#include "driver/files/text_font.h"

namespace {

struct BlockCase {
    uint16_t width, height, bytes;
};
TEST(TextFont, TheGlyphBlockIsAByteOrAWordPerRowOf256Glyphs) {
    const BlockCase cases[] = {{8, 14, 3584}, {8, 16, 4096}, {12, 24, 12288}, {16, 16, 8192},
                               {5, 7, 1792},  {1, 1, 256},   {9, 1, 512},     {16, 24, 12288}};
    for (const BlockCase& c : cases) EXPECT_EQ(gd::font_glyph_bytes(c.width, c.height), c.bytes) << c.width << "x" << c.height;
    EXPECT_EQ(gd::kFontStoreBytes, 12288);
}

struct TurnCase {
    uint8_t row;
    uint16_t width;
    uint8_t turned;
};
TEST(TextFont, ARowTurnsItsLowWidthBitsSoThatTheLeftmostPixelIsBitZero) {
    const TurnCase cases[] = {{0x80, 8, 0x01}, {0x01, 8, 0x80}, {0x10, 5, 0x01}, {0x01, 5, 0x10},
                              {0xE0, 5, 0x00}, {0xFF, 3, 0x07}, {0x06, 3, 0x03}, {0x01, 1, 0x01}};
    for (const TurnCase& c : cases)
        EXPECT_EQ(gd::font_reverse_bits(c.row, c.width), c.turned) << int(c.row) << " width " << c.width;
}

TEST(TextFont, TheMarkerSymbolsAreHeldTurnedForTheChip) {
    const auto chip = gd::marker_font_for_chip();
    EXPECT_EQ(chip[0], 0xFE) << "symbol 0's top row 7F: columns 1 to 7";
    EXPECT_EQ(chip[2 * 8 + 7], 0x10) << "symbol 2's stem pixel, column 4";
    for (size_t i = 0; i < chip.size(); ++i) EXPECT_EQ(gd::font_reverse_bits(chip[i], 8), gd::kMarkerFont[i]);
}

}  // namespace
