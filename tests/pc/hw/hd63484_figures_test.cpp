#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "acrtc_host.h"

namespace {

using hwtest::Artist10Bench;
using hwtest::replicated;
using hwtest::u16;

// The screen points in [0, 40) x [0, 40) that are not 0.
std::set<std::pair<int, int>> lit(const Artist10Bench& b, int size = 40) {
    std::set<std::pair<int, int>> s;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (b.px(x, y)) s.insert({x, y});
    return s;
}

struct ClearCase {
    int height;           // as sent: size less one, negative downward
    int first_row, last_row;
};

TEST(Hd63484Clear, ClearsWholeWordsFromTheReadWritePointerUpOrDownByTheSignOfTheHeight) {
    const ClearCase cases[] = {{-3, 10, 13}, {3, 7, 10}, {0, 10, 10}};
    for (const ClearCase& c : cases) {
        Artist10Bench b;
        b.host.point_rwp(8, 10);
        b.host.clear(0x1234, 2, c.height);  // three words: twelve pixels from x = 8
        for (int y = 5; y <= 15; ++y) {
            bool inside = y >= c.first_row && y <= c.last_row;
            // Pixel 0 of a word is in its low nibble.
            EXPECT_EQ(b.row(y, 7, 20), inside ? "0" "432143214321" "0" : std::string(14, '0'))
                << "height " << c.height << " row " << y;
        }
    }
}

TEST(Hd63484Clear, TheDriversWholeScreenClearCoversEveryShownPixelAtBothDepths) {
    for (int bpp : {4, 8}) {
        Artist10Bench b(bpp);
        b.host.home_rwp();
        // Width: the memory width in words as it stands; height: -Ymax.
        b.host.clear(replicated(6, bpp), bpp == 8 ? 0x200 : 0x100, -767);
        for (auto [x, y] : {std::pair{0, 0}, {1023, 0}, {0, 767}, {1023, 767}, {512, 384}})
            EXPECT_EQ(b.board.shown_index(x, y), 6) << bpp << " bpp at " << x << "," << y;
    }
}

TEST(Hd63484Rectangles, AnOutlineDrawsEachPixelOfItsFourSidesOnce) {
    for (auto [from, to] : {std::pair{std::pair{2, 3}, std::pair{7, 6}}, {{7, 6}, {2, 3}}, {{7, 3}, {2, 6}}}) {
        Artist10Bench b;
        b.host.colours(0, replicated(5, 4));
        b.host.move(from.first, from.second);
        b.host.rectangle_to(to.first, to.second, 0x03);  // exclusive OR: a pixel drawn twice would vanish
        EXPECT_EQ(b.row(2, 0, 9), "0000000000");
        EXPECT_EQ(b.row(3, 0, 9), "0055555500");
        EXPECT_EQ(b.row(4, 0, 9), "0050000500");
        EXPECT_EQ(b.row(5, 0, 9), "0050000500");
        EXPECT_EQ(b.row(6, 0, 9), "0055555500");
        EXPECT_EQ(b.row(7, 0, 9), "0000000000");
    }
}

TEST(Hd63484Rectangles, AFilledRectangleCoversBothCornersWhicheverWayItIsGiven) {
    for (auto [from, to] : {std::pair{std::pair{2, 3}, std::pair{7, 5}}, {{7, 5}, {2, 3}}, {{2, 5}, {7, 3}}}) {
        Artist10Bench b;
        b.host.colours(0, replicated(9, 4));
        b.host.move(from.first, from.second);
        b.host.filled_rectangle_to(to.first, to.second);
        EXPECT_EQ(b.column(1, 2, 6), "00000");
        for (int x = 2; x <= 7; ++x) EXPECT_EQ(b.column(x, 2, 6), "09990") << x;
        EXPECT_EQ(b.column(8, 2, 6), "00000");
    }
}

TEST(Hd63484Rectangles, AFilledRectangleTakesThePatternRowByRow) {
    Artist10Bench b;
    b.host.colours(replicated(1, 4), replicated(2, 4));
    b.host.load_pattern({0x0005, 0x000A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    b.host.wpr(5, 0);
    b.host.wpr(6, 0);
    b.host.wpr(7, 0x1030);  // rows 0-1, bits 0-3
    b.host.move(0, 10);
    b.host.filled_rectangle_to(5, 7);  // from screen row 10 upward (chip y grows upward)
    EXPECT_EQ(b.row(10, 0, 6), "212121" "0");
    EXPECT_EQ(b.row(9, 0, 6), "121212" "0");
    EXPECT_EQ(b.row(8, 0, 6), "212121" "0");
    EXPECT_EQ(b.row(7, 0, 6), "121212" "0");
}

TEST(Hd63484Circles, ACircleIsRoundAndDrawsEachPixelOnce) {
    for (int r : {1, 5, 12}) {
        Artist10Bench b;
        b.host.colours(0, replicated(3, 4));
        b.host.move(20, 20);
        b.host.circle(r, 0x03);  // exclusive OR
        std::set<std::pair<int, int>> drawn = lit(b);
        ASSERT_FALSE(drawn.empty());
        for (auto [x, y] : drawn) {
            int dx = x - 20, dy = y - 20;
            // Every pixel lies within half a pixel of the circle, and the figure has the eight symmetries.
            EXPECT_LE(std::abs(dx * dx + dy * dy - r * r), r) << r << ": " << x << "," << y;
            EXPECT_TRUE(drawn.count({20 - dx, 20 + dy}) && drawn.count({20 + dx, 20 - dy}) &&
                        drawn.count({20 + dy, 20 + dx}))
                << r << ": " << x << "," << y;
        }
        for (auto [x, y] : {std::pair{20 + r, 20}, {20 - r, 20}, {20, 20 + r}, {20, 20 - r}})
            EXPECT_TRUE(drawn.count({x, y})) << r << ": " << x << "," << y;
        b.host.move(20, 20);
        b.host.circle(r, 0x03);
        EXPECT_TRUE(lit(b).empty()) << "radius " << r << " drew some pixel twice";
    }
}

TEST(Hd63484Circles, TheAreaCheckClipsACircleToTheAreaRegisters) {
    Artist10Bench whole;
    whole.host.colours(0, replicated(4, 4));
    whole.host.move(20, 20);
    whole.host.circle(10);
    Artist10Bench clipped;
    clipped.host.colours(0, replicated(4, 4));
    clipped.host.area(15, 12, 100, 25);  // the clip window, loaded as the driver loads it
    clipped.host.move(20, 20);
    clipped.host.circle(10, 0x40);
    std::set<std::pair<int, int>> expected;
    for (auto [x, y] : lit(whole))
        if (x >= 15 && x <= 100 && y >= 12 && y <= 25) expected.insert({x, y});
    ASSERT_FALSE(expected.empty());
    EXPECT_LT(expected.size(), lit(whole).size());
    EXPECT_EQ(lit(clipped), expected);
}

TEST(Hd63484Circles, ARadiusWithItsTopBitSetIsAHugeCircleThatTheAreaCheckClips) {
    Artist10Bench b;
    b.host.colours(0, replicated(4, 4));
    b.host.area(15, 12, 100, 25);
    b.host.move(20, 20);
    b.host.circle(0xFFFB, 0x40);  // a radius of -5 from the host
    for (auto [x, y] : lit(b)) {
        EXPECT_GE(x, 15);
        EXPECT_LE(x, 100);
        EXPECT_GE(y, 12);
        EXPECT_LE(y, 25);
    }
}

TEST(Hd63484Circles, AStyledCircleTakesOnePatternBitPerPixel) {
    Artist10Bench solid, styled;
    for (Artist10Bench* b : {&solid, &styled}) {
        b->host.colours(0, replicated(2, 4));
        b->host.line_pattern(b == &solid ? 0xFFFF : 0xE7E7);
        b->host.move(20, 20);
        b->host.circle(9, 0x08);  // bit 0 leaves the pixel
    }
    size_t all = lit(solid).size(), some = lit(styled).size();
    // 0xE7E7 has 12 of 16 bits set: about three quarters of the circle's pixels.
    EXPECT_GT(some, all * 10 / 16);
    EXPECT_LT(some, all * 14 / 16);
}

// An 8 x 8 glyph, top row first, bit 0 = leftmost pixel.
const uint8_t kGlyph[8] = {0x7E, 0x02, 0x02, 0x3E, 0x02, 0x02, 0x02, 0x00};

// What the driver's scaled-glyph routine sends: rows last first as b x 0x101, the pointers reset, the zoom
// in register 7, a move to the bottom-left and PTN upward.
void send_glyph(Artist10Bench& b, int x, int y, int zoom, uint8_t op) {
    std::vector<uint16_t> rows(16, 0);
    for (int i = 0; i < 8; ++i) rows[size_t(i)] = uint16_t(kGlyph[7 - i] * 0x101);
    b.host.load_pattern(rows);
    b.host.wpr(5, 0);
    b.host.wpr(6, 0);
    b.host.wpr(7, uint16_t(((8 * 256 + 8) * 16) | (zoom - 1) | ((zoom - 1) * 256)));
    b.host.move(x, y + 8 * zoom);
    b.host.pattern_block(8 * zoom, 8 * zoom, op);
}

TEST(Hd63484PatternBlock, PtnDrawsThePatternZoomedUpwardFromTheCurrentPoint) {
    for (int zoom : {1, 2, 3}) {
        Artist10Bench b;
        b.host.colours(replicated(1, 4), replicated(7, 4));
        send_glyph(b, 30, 10, zoom, 0);
        int bottom = 10 + 8 * zoom;
        for (int j = 0; j < 8 * zoom; ++j) {
            std::string want;
            for (int i = 0; i < 8 * zoom; ++i) want += ((kGlyph[7 - j / zoom] >> (i / zoom)) & 1) ? '7' : '1';
            EXPECT_EQ(b.row(bottom - j, 30, 30 + 8 * zoom - 1), want) << "zoom " << zoom << " row " << j;
            EXPECT_EQ(b.row(bottom - j, 29, 29), "0");
            EXPECT_EQ(b.row(bottom - j, 30 + 8 * zoom, 30 + 8 * zoom), "0");
        }
        EXPECT_EQ(b.row(bottom - 8 * zoom, 29, 30 + 8 * zoom), std::string(size_t(8 * zoom + 2), '0'));
        EXPECT_EQ(b.row(bottom + 1, 29, 30 + 8 * zoom), std::string(size_t(8 * zoom + 2), '0'));
    }
}

TEST(Hd63484PatternBlock, ColourModeZeroOneDrawsOnlyTheGlyphsSetBits) {
    Artist10Bench b;
    b.host.colours(0, replicated(5, 4));
    b.host.move(0, 0);
    b.host.filled_rectangle_to(20, 20);
    b.host.colours(replicated(1, 4), replicated(7, 4));
    send_glyph(b, 2, 2, 1, 0x08);
    EXPECT_EQ(b.row(3, 1, 10), "5577777755");  // the glyph's top row, on row y + 1
    EXPECT_EQ(b.row(4, 1, 10), "5575555555");
    EXPECT_EQ(b.row(10, 1, 10), "5555555555");
}

TEST(Hd63484PatternBlock, ThePatternWrapsAtItsEndPointAlongBothAxes) {
    Artist10Bench b;
    b.host.colours(replicated(1, 4), replicated(2, 4));
    b.host.load_pattern({0x0001, 0x0002, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    b.host.wpr(5, 0);
    b.host.wpr(6, 0);
    b.host.wpr(7, 0x1020);  // rows 0-1, bits 0-2
    b.host.move(0, 5);
    b.host.pattern_block(7, 3);
    EXPECT_EQ(b.row(5, 0, 7), "2112112" "0");
    EXPECT_EQ(b.row(4, 0, 7), "1211211" "0");
    EXPECT_EQ(b.row(3, 0, 7), "2112112" "0");
    EXPECT_EQ(b.row(2, 0, 7), "00000000");
}

// The driver's block copy: direction from where the destination lies, starts and signed sizes to match,
// a move to the destination start and AGCPY with the direction in bits 9-8 (screen coordinates).
void copy_block(Artist10Bench& b, int sx, int sy, int w, int h, int dx, int dy, uint8_t op = 0) {
    int d = (dx > sx ? 2 : 0) + (dy <= sy ? 1 : 0);
    int ssx = sx, ssy = sy, dsx = dx, dsy = dy, ww = w, hh = h;
    if (d == 0) ssy += h, dsy += h;
    if (d == 1) hh = -h;
    if (d == 2) ssx += w, ssy += h, dsx += w, dsy += h, ww = -w;
    if (d == 3) ssx += w, dsx += w, ww = -w, hh = -h;
    b.host.move(dsx, dsy);
    b.host.command({uint16_t(((0xE0 | d) << 8) | op), u16(ssx), u16(-ssy), u16(ww), u16(hh)});
}

TEST(Hd63484Copy, AnOverlappingCopyInEveryDirectionMovesTheBlockWithoutSmearing) {
    const std::pair<int, int> offsets[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 3}, {-3, -2}, {1, -1}, {-1, 1}, {0, 0}};
    const int sx = 10, sy = 8, w = 7, h = 5;  // corners inclusive: 8 x 6 pixels
    for (int bpp : {4, 8}) {
        for (auto [ox, oy] : offsets) {
            Artist10Bench b(bpp);
            auto value = [&](int x, int y) { return unsigned(1 + (x * 3 + y * 7) % 15); };
            for (int y = sy; y <= sy + h; ++y)
                for (int x = sx; x <= sx + w; ++x) b.paint(x, y, value(x, y));
            std::vector<unsigned> want(30 * 30);
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 30; ++x) want[size_t(y * 30 + x)] = b.px(x, y);
            for (int y = 0; y <= h; ++y)
                for (int x = 0; x <= w; ++x) want[size_t((sy + oy + y) * 30 + sx + ox + x)] = value(sx + x, sy + y);
            copy_block(b, sx, sy, w, h, sx + ox, sy + oy);
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 30; ++x)
                    ASSERT_EQ(b.px(x, y), want[size_t(y * 30 + x)])
                        << bpp << " bpp, offset " << ox << "," << oy << " at " << x << "," << y;
        }
    }
}

TEST(Hd63484Copy, TheAreaCheckKeepsACopyInsideTheArea) {
    Artist10Bench b;
    for (int x = 0; x < 4; ++x) b.paint(x, 0, 8);
    b.host.area(0, 0, 11, 10);
    copy_block(b, 0, 0, 3, 0, 10, 0, 0x40);
    EXPECT_EQ(b.row(0, 8, 14), "0088000");
}

}  // namespace
