#include <gtest/gtest.h>

#include <vector>

#include "acrtc_host.h"
#include "pc/core/errors.h"

namespace {

using hwtest::Artist10Bench;
using hwtest::replicated;

TEST(Hd63484Memory, WtAndRdMoveWordsAtTheReadWritePointerAndStepItByOneWord) {
    for (int bpp : {4, 8}) {
        Artist10Bench b(bpp);
        const int x = 16, y = 7;
        uint16_t start = b.host.point_rwp(x, y);
        b.host.write_words({0x4321, 0x8765, 0xCBA9, 0x0FED});
        EXPECT_EQ(b.host.rpr(13), (start & 0xFFF0) + 4 * 16) << "the pointer stepped four words";
        b.host.point_rwp(x, y);
        std::vector<uint16_t> back;
        for (int i = 0; i < 4; ++i) back.push_back(b.host.read_next_word());
        EXPECT_EQ(back, (std::vector<uint16_t>{0x4321, 0x8765, 0xCBA9, 0x0FED})) << bpp << " bpp";
        // Pixel 0 of a word is in its low bits.
        if (bpp == 4) {
            EXPECT_EQ(b.row(y, x - 1, x + 16), "0" "123456789ABCDEF0" "0");
        } else {
            EXPECT_EQ(b.px(x, y), 0x21u);
            EXPECT_EQ(b.px(x + 1, y), 0x43u);
            EXPECT_EQ(b.px(x + 7, y), 0x0Fu);
        }
        EXPECT_EQ(b.px(x, y + 1), 0u);
    }
}

TEST(Hd63484Memory, TheDrawingPointerNamesThePixelsWordAndBitOffsetAsReadPixelNeedsThem) {
    for (int bpp : {4, 8}) {
        const unsigned depth_code = bpp == 8 ? 3 : 2, mask = bpp == 8 ? 0xFF : 0x0F;
        for (int x : {0, 1, 2, 3, 5, 6, 514, 1022, 1023}) {
            Artist10Bench b(bpp);
            const int y = 300;
            unsigned colour = unsigned(0xA0 + x * 7) & mask;
            if (colour == 0) colour = 1;
            b.paint(x, y, colour);
            b.paint(x + 1, y, ~colour & mask);  // neighbours that must not show through
            if (x > 0) b.paint(x - 1, y, ~colour & mask);
            // The driver's read_pixel: RWP from the drawing pointer, RD, then the shift from its low nibble.
            uint16_t dp_low = b.host.point_rwp(x, y);
            uint16_t w = b.host.read_next_word();
            unsigned shift = ((dp_low & 0x0F) >> depth_code) * unsigned(bpp);
            EXPECT_EQ((w >> shift) & mask, colour) << bpp << " bpp, x " << x;
        }
    }
}

TEST(Hd63484Memory, FrameMemoryAddressesWrapAroundAt20Bits) {
    Artist10Bench b;
    b.host.wpr(12, 0x40FF);  // address 0xFFFFF
    b.host.wpr(13, 0xFFF0);
    b.host.write_words({0x1111, 0x2222});
    EXPECT_EQ(b.board.chip().memory().read(0xFFFFF), 0x1111);
    EXPECT_EQ(b.board.chip().memory().read(0), 0x2222);
    EXPECT_EQ(b.host.rpr(12), 0x4000);
    EXPECT_EQ(b.host.rpr(13), 0x0010);
}

TEST(Hd63484Memory, ABoardWithLessMemoryWrapsInsideIt) {
    Artist10Bench b(4, 1u << 18);
    b.host.wpr(12, 0x4040);  // address 0x40000: one memory size above 0
    b.host.wpr(13, 0x0000);
    b.host.write_words({0xBEEF});
    EXPECT_EQ(b.board.chip().memory().read(0), 0xBEEF);
}

// Each drawing command finds its pixels from CCR's depth, the origin and the base screen's memory width as
// they are when it runs, however they were changed since the last one.
TEST(Hd63484Memory, ADotLandsWhereTheDepthTheOriginAndTheMemoryWidthSayWhenItIsDrawn) {
    struct Step {
        const char* change;
        uint8_t reg;  // a control register to write, or 0 for ORG
        uint16_t high, low;  // the register's value, or ORG's two words
        unsigned depth_code;
        uint32_t width, origin, origin_bit;  // what the dot goes by from then on
    };
    const Step steps[] = {
        {"as set up", 0x02, 0x0200, 0, 2, 0x100, 0, 0},
        {"8 bits per pixel", 0x02, 0x0300, 0, 3, 0x100, 0, 0},
        {"a narrower screen", 0xCA, 0x0123, 0, 3, 0x123, 0, 0},
        {"another origin", 0, 0x4001, 0x0238, 3, 0x123, 0x1023, 8},
        {"4 bits per pixel", 0x02, 0x0200, 0, 2, 0x123, 0x1023, 8},
        {"2 bits per pixel", 0x02, 0x0100, 0, 1, 0x123, 0x1023, 8},
        {"back to the first origin", 0, 0x4000, 0x0000, 1, 0x123, 0, 0},
    };
    Artist10Bench b;
    uint16_t colour = 1;
    for (const Step& s : steps) {
        if (s.reg)
            b.host.write_register(s.reg, s.high);
        else
            b.host.command({0x0400, s.high, s.low});
        const int x = 37, y = -5;  // chip coordinates: y upward
        const unsigned bpp = 1u << s.depth_code, per_word = 16 / bpp;
        b.host.colours(0, uint16_t(colour * (0xFFFFu / ((1u << bpp) - 1))));  // the colour in every pixel
        b.host.command({0x8000, hwtest::u16(x), hwtest::u16(y)});
        b.host.dot();
        const uint32_t pixel = uint32_t(x) + (s.origin_bit >> s.depth_code);
        const uint32_t word = s.origin + pixel / per_word - uint32_t(y) * s.width;
        const unsigned shift = (pixel % per_word) * bpp, mask = (1u << bpp) - 1;
        EXPECT_EQ((b.board.chip().memory().read(word) >> shift) & mask, colour & mask) << s.change;
        EXPECT_EQ(b.host.rpr(0x10), uint16_t(0x4000 | (word >> 12))) << s.change << ": the drawing pointer";
        EXPECT_EQ(b.host.rpr(0x11), uint16_t(((word & 0xFFF) << 4) | shift)) << s.change;
        colour = uint16_t(colour % 3 + 1);  // 1, 2, 3: each fits every depth here
    }
    // A depth the chip does not have fails each command that draws, until CCR holds one again.
    b.host.write_register(0x02, 0x0500);
    EXPECT_THROW(b.host.dot(), pc::MachineError);
    EXPECT_THROW(b.host.dot(), pc::MachineError);
    b.host.write_register(0x02, 0x0200);
    b.host.dot();
}

}  // namespace
