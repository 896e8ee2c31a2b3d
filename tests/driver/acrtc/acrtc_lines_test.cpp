// Dots, pixel reads, styled lines, the line batch's polyline and rectangles of the HD63484 back-end on the
// simulated ARTIST-10 after graphics start, through the back-end's table: the pixels the monitor shows at 4
// and 8 bits per pixel, in each write mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "driver/core/driver_data.h"
#include "tests/driver/acrtc/artist10_screen.h"

namespace {

using gdtest::Artist10Screen;

constexpr uint16_t kSegments = GD_FIELD(buffers.row_buffer);  // where the tests put a line batch

struct Segment {
    int16_t x1, y1, x2, y2;
};
// The line batch as the replay stores it: y negated.
void put_batch(Artist10Screen& s, const std::vector<Segment>& segments) {
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& v = segments[i];
        const uint16_t at = uint16_t(kSegments + 8 * i);
        for (uint16_t k = 0; k < 4; ++k) {
            const int16_t w[4] = {v.x1, int16_t(-v.y1), v.x2, int16_t(-v.y2)};
            s.g.set_data_word(uint16_t(at + 2 * k), uint16_t(w[k]));
        }
    }
}

// Colours at each depth: the old pixels, the figure's colour and the background of the write mode.
struct Depth {
    int bits;
    uint16_t old, colour, background;
};
const Depth kDepths[] = {{4, 0x6, 0x3, 0x2}, {8, 0x36, 0x93, 0x02}};

struct Mode {
    const char* name;
    uint16_t mode;
    uint16_t (*result)(uint16_t old, uint16_t colour, uint16_t background);
};
const Mode kModes[] = {
    {"erase", 1, [](uint16_t, uint16_t, uint16_t bg) { return bg; }},
    {"OR", 2, [](uint16_t old, uint16_t c, uint16_t) { return uint16_t(old | c); }},
    {"XOR", 3, [](uint16_t old, uint16_t c, uint16_t) { return uint16_t(old ^ c); }},
    {"replace", 4, [](uint16_t, uint16_t c, uint16_t) { return c; }},
};

// The figures of this file inside the test area (60, 60)-(220, 170), drawn as an output stage draws them.
constexpr int kX1 = 60, kY1 = 60, kX2 = 220, kY2 = 170;
struct Figure {
    const char* name;
    std::function<void(Artist10Screen&, uint16_t mode, uint16_t colour, uint16_t background)> draw;
};
const Figure kFigures[] = {
    {"dot",
     [](Artist10Screen& s, uint16_t m, uint16_t c, uint16_t bg) {
         s.colours(m, c, bg);
         s.points(101, 77);
         s.ops().draw_dot(s.g);
     }},
    {"solid line",
     [](Artist10Screen& s, uint16_t m, uint16_t c, uint16_t bg) {
         s.colours(m, c, bg);
         s.points(70, 165, 210, 70);
         s.ops().draw_styled_line(s.g, 0);
     }},
    {"rectangle outline",
     [](Artist10Screen& s, uint16_t m, uint16_t c, uint16_t bg) {
         s.colours(m, c, bg);
         s.points(201, 150, 90, 81);
         s.ops().draw_rectangle(s.g, false);
     }},
    {"filled rectangle",
     [](Artist10Screen& s, uint16_t m, uint16_t c, uint16_t bg) {
         s.colours(m, c, bg);
         s.points(90, 81, 201, 150);
         s.ops().draw_rectangle(s.g, true);
     }},
    {"polyline of separate segments",
     [](Artist10Screen& s, uint16_t m, uint16_t c, uint16_t bg) {
         put_batch(s, {{70, 70, 120, 70}, {130, 80, 130, 165}, {140, 100, 210, 150}});
         s.g.d.line_batch = {m, c, 0};
         s.d.set(1034, bg);
         s.ops().acrtc_polyline(s.g, 3, kSegments);
     }},
};

// In each write mode a figure changes the pixels it covers in replace mode, and only those, each once.
TEST(AcrtcDrawing, EachWriteModeChangesTheFiguresPixelsOnce) {
    for (const Depth& d : kDepths) {
        Artist10Screen s(d.bits);
        s.window(0, 0, 1023, 767);
        for (const Figure& f : kFigures) {
            s.paint(kX1, kY1, kX2, kY2, d.old);
            const std::vector<uint16_t> before = s.grab(kX1, kY1, kX2, kY2);
            f.draw(s, 4, d.colour, d.background);
            const std::vector<uint16_t> covered = s.grab(kX1, kY1, kX2, kY2);
            const size_t count = size_t(std::count(covered.begin(), covered.end(), d.colour));
            ASSERT_GT(count, 0u) << f.name;
            for (const Mode& m : kModes) {
                s.paint(kX1, kY1, kX2, kY2, d.old);
                f.draw(s, m.mode, d.colour, d.background);
                const std::vector<uint16_t> after = s.grab(kX1, kY1, kX2, kY2);
                size_t wrong = 0;
                for (size_t i = 0; i < after.size(); ++i) {
                    const uint16_t expected =
                        covered[i] == d.colour ? m.result(d.old, d.colour, d.background) : before[i];
                    wrong += after[i] != expected;
                }
                EXPECT_EQ(wrong, 0u) << d.bits << " bits, " << f.name << ", " << m.name;
            }
        }
    }
}

// A horizontal line of 40 pixels in each style over a screen of another colour: pattern bit 0 is the first
// pixel, a 0 bit draws the background colour, and the DOT at the end point goes on with the pattern.
TEST(AcrtcDrawing, EachLineStyleDrawsItsPatternFromTheFirstPixel) {
    const uint16_t kStyles[] = {0xFFFF, 0xAAAA, 0x9999, 0xE7E7, 0xF99F, 0xF999, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    for (const Depth& d : kDepths) {
        Artist10Screen s(d.bits);
        for (uint16_t style = 0; style < 12; ++style) {
            const uint16_t pattern = style < 10 ? kStyles[style] : 0xFFFF;  // beyond the table: solid
            const int16_t y = int16_t(100 + style);
            s.paint(90, y, 150, y, d.old);
            s.colours(4, d.colour, d.background);
            s.points(100, y, 139, y);
            s.ops().draw_styled_line(s.g, style);
            std::string got, want;
            for (int i = 0; i < 40; ++i) {
                got += s.at(100 + i, y) == d.colour ? '#' : s.at(100 + i, y) == d.background ? '.' : '?';
                want += (pattern >> (i % 16)) & 1 ? '#' : '.';
            }
            EXPECT_EQ(got, want) << d.bits << " bits, style " << style;
            EXPECT_EQ(s.at(99, y), d.old);
            EXPECT_EQ(s.at(140, y), d.old);
        }
    }
}

TEST(AcrtcDrawing, ALineIncludesBothEndsInAnyDirection) {
    const Segment kLines[] = {
        {300, 300, 340, 310}, {340, 310, 300, 300}, {300, 300, 300, 340}, {320, 340, 300, 300}, {310, 310, 310, 310}};
    Artist10Screen s(4);
    for (const Segment& l : kLines) {
        s.paint(290, 290, 350, 350, 0);
        s.colours(3, 5, 0);  // exclusive OR: a pixel drawn twice would vanish
        s.points(l.x1, l.y1, l.x2, l.y2);
        s.ops().draw_styled_line(s.g, 0);
        const std::vector<uint16_t> px = s.grab(290, 290, 350, 350);
        const size_t n = size_t(std::count(px.begin(), px.end(), 5));
        EXPECT_EQ(n, size_t(std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1)) + 1)) << l.x1 << "," << l.y1;
        EXPECT_EQ(s.at(l.x1, l.y1), 5);
        EXPECT_EQ(s.at(l.x2, l.y2), 5);
    }
}

TEST(AcrtcDrawing, RectanglesCoverTheirCornersInEitherOrder) {
    Artist10Screen s(8);
    for (bool filled : {false, true}) {
        s.paint(395, 395, 425, 425, 0);
        s.colours(4, 200, 0);
        s.points(420, 410, 400, 400);
        s.ops().draw_rectangle(s.g, filled);
        for (int y = 398; y <= 412; ++y)
            for (int x = 398; x <= 422; ++x) {
                const bool inside = x >= 400 && x <= 420 && y >= 400 && y <= 410;
                const bool edge = inside && (x == 400 || x == 420 || y == 400 || y == 410);
                EXPECT_EQ(s.at(x, y), (filled ? inside : edge) ? 200 : 0) << filled << " at " << x << "," << y;
            }
    }
}

// The polyline draws each segment as a styled line in the batch's write mode and colour; its style is
// loaded once for the batch, so the pattern goes on from one segment into the next.
TEST(AcrtcDrawing, APolylineDrawsItsSegmentsInOnePatternOfTheBatchsStyle) {
    const std::vector<Segment> kBatch = {{500, 100, 530, 100}, {500, 110, 520, 110}, {540, 120, 500, 120}};
    const struct { uint16_t style, pattern; } kStyles[] = {{0, 0xFFFF}, {1, 0xAAAA}, {3, 0xE7E7}, {5, 0xF999}};
    for (const auto& st : kStyles) {
        Artist10Screen s(4);
        s.paint(490, 90, 610, 130, 15);
        put_batch(s, kBatch);
        s.g.d.line_batch = {4, 9, st.style};
        s.d.set(1034, 0);
        s.ops().acrtc_polyline(s.g, uint16_t(kBatch.size()), kSegments);
        int bit = 0;
        for (const Segment& l : kBatch) {
            std::string got, want;
            const int step = l.x2 >= l.x1 ? 1 : -1;
            for (int x = l.x1;; x += step) {
                got += s.at(x, l.y1) == 9 ? '#' : s.at(x, l.y1) == 0 ? '.' : '?';
                want += (st.pattern >> (bit++ % 16)) & 1 ? '#' : '.';
                if (x == l.x2) break;
            }
            EXPECT_EQ(got, want) << "style " << st.style << ", the segment on row " << l.y1;
        }
    }
}

TEST(AcrtcDrawing, APolylineDrawsAtMostTheSixtyFourSegmentsOfABatch) {
    Artist10Screen s(4);
    std::vector<Segment> batch;
    for (int16_t i = 0; i < 65; ++i) batch.push_back({int16_t(300 + i), 500, int16_t(300 + i), 510});
    put_batch(s, batch);
    s.g.d.line_batch = {4, 4, 0};
    s.ops().acrtc_polyline(s.g, 65, kSegments);
    EXPECT_EQ(s.at(363, 505), 4);
    EXPECT_EQ(s.at(364, 505), 15) << "the 65th segment is not drawn";
}

// Dots at every place in a word read back through read_pixel, AND the colour mask.
TEST(AcrtcDrawing, ReadPixelGivesTheDotsColourAtEveryPlaceOfAWord) {
    for (const Depth& d : kDepths) {
        Artist10Screen s(d.bits);
        const uint16_t mask = d.bits == 8 ? 0xFF : 0x0F;
        for (int16_t x = 200; x < 208; ++x) {
            const uint16_t colour = uint16_t((x * 37 + 5) & mask);
            s.colours(4, colour, 0);
            s.points(x, 333);
            s.ops().draw_dot(s.g);
            EXPECT_EQ(s.at(x, 333), colour);
            s.points(x, 333);
            EXPECT_EQ(s.ops().read_pixel(s.g), colour) << d.bits << " bits at x = " << x;
        }
        s.d.set(215, 0x03);
        s.points(203, 333);
        EXPECT_EQ(s.ops().read_pixel(s.g), uint16_t(((203 * 37 + 5) & mask) & 3)) << "AND the colour mask";
    }
}

}  // namespace
