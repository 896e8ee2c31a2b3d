#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "acrtc_host.h"

namespace {

using hwtest::Artist10Bench;
using hwtest::replicated;

// Pattern bit 1 draws colour 1 (2), bit 0 colour 0 (1); unwritten pixels stay 0.
std::string expected_run(uint16_t pattern, int first_bit, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += ((pattern >> ((first_bit + i) % 16)) & 1) ? '2' : '1';
    return s;
}

class StyledLine : public testing::TestWithParam<uint16_t> {};

TEST_P(StyledLine, OnePatternBitPerPixelUpToButNotIncludingTheEndPoint) {
    uint16_t pattern = GetParam();
    Artist10Bench b;
    b.host.colours(replicated(1, 4), replicated(2, 4));
    b.host.line_pattern(pattern);
    b.host.move(10, 20);
    b.host.line_to(50, 20);
    std::string want = "0";
    want.append(expected_run(pattern, 0, 40)).append("00");
    EXPECT_EQ(b.row(20, 9, 51), want);
    b.host.dot();  // the driver ends every line with a dot at its end point: the next pattern bit
    EXPECT_EQ(b.row(20, 50, 50), expected_run(pattern, 40, 1));
    EXPECT_EQ(b.row(19, 0, 60), std::string(61, '0'));
    EXPECT_EQ(b.row(21, 0, 60), std::string(61, '0'));
}

INSTANTIATE_TEST_SUITE_P(LineStyles, StyledLine, testing::Values(0xFFFF, 0xAAAA, 0x9999, 0xE7E7, 0xF99F, 0xF999),
                         [](const auto& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "pattern_%04X", unsigned(info.param));
                             return std::string(name);
                         });

TEST(Hd63484Lines, ThePatternPointerCarriesOverToTheNextLineAndAcrossMoves) {
    Artist10Bench b;
    b.host.colours(replicated(1, 4), replicated(2, 4));
    b.host.line_pattern(0x0F0F);
    b.host.move(0, 5);
    b.host.line_to(5, 5);  // bits 0..4
    b.host.line_to(12, 5); // bits 5..11
    b.host.move(0, 6);
    b.host.line_to(8, 6);  // bits 12..15, 0..3
    EXPECT_EQ(b.row(5, 0, 12), expected_run(0x0F0F, 0, 12) + "0");
    EXPECT_EQ(b.row(6, 0, 8), expected_run(0x0F0F, 12, 8) + "0");
}

TEST(Hd63484Lines, ThePatternRunsFromItsStartPointToItsEndPointAndBack) {
    Artist10Bench b;
    b.host.colours(replicated(1, 4), replicated(2, 4));
    b.host.command({0x1800, 1, 0x00A5});  // bits 7..0: 1010 0101
    b.host.wpr(5, 0x0020);  // pointer at bit 2
    b.host.wpr(6, 0x0010);  // start point bit 1
    b.host.wpr(7, 0x0040);  // end point bit 4, no zoom
    b.host.move(0, 0);
    b.host.line_to(10, 0);  // bits 2 3 4 1 2 3 4 1 2 3, of values 1 0 0 0 1 0 0 0 1 0
    EXPECT_EQ(b.row(0, 0, 10), "2111211121" "0");
}

struct PathCase {
    int x0, y0, x1, y1;
    const char* drawn;  // "x,y x,y ...", row by row
};

TEST(Hd63484Lines, SteepAndDiagonalLinesAlsoStopShortOfTheirEnd) {
    const PathCase cases[] = {
        {3, 3, 3, 7, "3,3 3,4 3,5 3,6"},
        {3, 7, 3, 3, "3,4 3,5 3,6 3,7"},
        {1, 1, 4, 4, "1,1 2,2 3,3"},
        {4, 1, 1, 4, "4,1 3,2 2,3"},
        {2, 2, 2, 2, ""},
    };
    for (const PathCase& c : cases) {
        Artist10Bench b;
        b.host.colours(0, replicated(7, 4));
        b.host.line_pattern(0xFFFF);
        b.host.move(c.x0, c.y0);
        b.host.line_to(c.x1, c.y1);
        std::string drawn;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                if (b.px(x, y)) {
                    if (!drawn.empty()) drawn += ' ';
                    drawn.append(std::to_string(x)).append(",").append(std::to_string(y));
                }
        EXPECT_EQ(drawn, c.drawn) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
        EXPECT_EQ(b.host.rpr(0x12), hwtest::u16(c.x1));  // the current point is the end point
        EXPECT_EQ(b.host.rpr(0x13), hwtest::u16(-c.y1));
    }
}

struct LogicCase {
    uint8_t op;
    unsigned before, colour, after;
};

TEST(Hd63484Lines, ReplaceOrAndExclusiveOrCombineWithThePixel) {
    const LogicCase cases[] = {
        {0x00, 0x5, 0x3, 0x3}, {0x01, 0x5, 0x3, 0x7}, {0x03, 0x5, 0x3, 0x6}, {0x03, 0x6, 0x3, 0x5},
    };
    for (int bpp : {4, 8}) {
        for (const LogicCase& c : cases) {
            Artist10Bench b(bpp);
            b.host.line_pattern(0xFFFF);
            b.host.colours(0, replicated(c.before, bpp));
            b.host.dot_at(7, 9);
            b.host.colours(0, replicated(c.colour, bpp));
            b.host.dot_at(7, 9, c.op);
            EXPECT_EQ(b.px(7, 9), c.after) << "bpp " << bpp << " op " << int(c.op);
            EXPECT_EQ(b.px(6, 9), 0u);
            EXPECT_EQ(b.px(8, 9), 0u);
        }
    }
}

TEST(Hd63484Lines, ColourModeZeroOneLeavesThePixelsOfZeroBits) {
    Artist10Bench b;
    b.host.colours(replicated(1, 4), replicated(2, 4));
    b.host.line_pattern(0xFFFF);
    b.host.move(0, 0);
    b.host.line_to(8, 0);
    b.host.colours(replicated(5, 4), replicated(3, 4));
    b.host.line_pattern(0x0033);
    b.host.move(0, 0);
    b.host.line_to(8, 0, 0x08);  // the zero bits leave the 2s of the first line
    EXPECT_EQ(b.row(0, 0, 8), "33223322" "0");
}

TEST(Hd63484Lines, TheAreaCheckKeepsALineInsideTheArea) {
    Artist10Bench b;
    b.host.colours(0, replicated(4, 4));
    b.host.line_pattern(0xFFFF);
    b.host.area(3, 0, 6, 10);
    b.host.move(0, 2);
    b.host.line_to(10, 2, 0x40);
    EXPECT_EQ(b.row(2, 0, 10), "00044440000");
}

}  // namespace
