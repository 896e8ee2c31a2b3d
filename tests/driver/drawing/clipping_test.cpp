// Clipping in window coordinates: lines cut exactly (x87 rounding), rectangles clamped, circles and
// triangles only rejected when wholly beyond one edge, dots drawn only inside.
#include <gtest/gtest.h>

#include "driver/drawing/clipping.h"
#include "tests/case_name.h"

namespace {

using gdtest::PrintTo;

using gd::ClipPoint;

struct LineCase {
    const char* what;
    gd::ClipWindow window;
    ClipPoint a, b;
    bool drawn;
    ClipPoint want_a, want_b;
};

const gd::ClipWindow kWin = gd::make_clip_window(0, 0, 100, 100);

const LineCase kLines[] = {
    {"inside", kWin, {10, 20}, {30, 40}, true, {10, 20}, {30, 40}},
    {"horizontal through", kWin, {-50, 50}, {150, 50}, true, {0, 50}, {100, 50}},
    {"vertical through", kWin, {50, 150}, {50, -7}, true, {50, 100}, {50, 0}},
    {"diagonal corner to corner", kWin, {-10, -10}, {110, 110}, true, {0, 0}, {100, 100}},
    {"cut at the left edge", kWin, {-10, 0}, {10, 30}, true, {0, 15}, {10, 30}},
    {"only touches the top edge", kWin, {20, -20}, {40, 0}, false, {}, {}},
    {"both beyond the right edge", kWin, {150, 10}, {120, 90}, false, {}, {}},
    {"beyond the left edge, then below", kWin, {-50, 90}, {50, 190}, false, {}, {}},
    {"cut at the bottom edge", kWin, {50, 50}, {70, 150}, true, {50, 50}, {60, 100}},
    {"cut at the top edge", kWin, {70, -50}, {50, 50}, true, {60, 0}, {50, 50}},
    {"left cut, then bottom cut", kWin, {-100, -150}, {50, 150}, true, {0, 50}, {25, 100}},
    {"left cut leaves only a touch of the bottom edge", kWin, {-100, -100}, {50, 200}, false, {}, {}},
    // y = 100 - round(96 + 0.5): 96.5 goes to the even 96, not to 97.
    {"an intersection exactly halfway rounds to even", kWin, {-1, 3}, {1, 4}, true, {0, 4}, {1, 4}},
    // y = 100 - round(97 + 0.5): 97.5 goes to the even 98, where cutting off the fraction would give 97.
    {"a halfway intersection rounds up when up is even", kWin, {-1, 2}, {1, 3}, true, {0, 2}, {1, 3}},
    // x = round(4 - 0.5) at the top edge: 3.5 goes to 4.
    {"a halfway cut of the top edge rounds to even", kWin, {3, -1}, {4, 1}, true, {4, 0}, {4, 1}},
    {"far outside the 16-bit range of the window", kWin, {-32768, -32768}, {32767, 32767}, true, {0, 0}, {100, 100}},
    {"a window away from the origin", gd::make_clip_window(10, 10, 110, 110), {0, 10}, {20, 40}, true, {10, 25},
     {20, 40}},
};

class ClipLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ClipLine, DrawsOrRejects) {
    const LineCase& c = GetParam();
    ClipPoint a = c.a, b = c.b;
    ASSERT_EQ(gd::clip_line(c.window, a, b), c.drawn) << c.what;
    if (!c.drawn) return;
    EXPECT_EQ(a.x, c.want_a.x) << c.what;
    EXPECT_EQ(a.y, c.want_a.y) << c.what;
    EXPECT_EQ(b.x, c.want_b.x) << c.what;
    EXPECT_EQ(b.y, c.want_b.y) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, ClipLine, ::testing::ValuesIn(kLines), gdtest::CaseName());

TEST(Clip, OutcodesAndCommonBits) {
    EXPECT_EQ(gd::clip_outcodes(kWin, {-1, 101}, {101, -1}), 0x01 | 0x04 | 0x20 | 0x80);
    EXPECT_EQ(gd::clip_common_bits(gd::clip_outcodes(kWin, {150, 10}, {120, 90})), 0x02);
    EXPECT_EQ(gd::clip_common_bits(gd::clip_outcodes(kWin, {-1, 101}, {101, -1})), 0);
}

TEST(Clip, RectanglesAreClampedOrRejected) {
    ClipPoint a{-5, -5}, b{50, 50};
    ASSERT_TRUE(gd::clip_rect(kWin, a, b));
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 0);
    EXPECT_EQ(b.x, 50);
    ClipPoint c{120, 0}, d{130, 10};
    EXPECT_FALSE(gd::clip_rect(kWin, c, d));
    ClipPoint e{-10, 50}, f{200, 300};
    ASSERT_TRUE(gd::clip_rect(kWin, e, f));
    EXPECT_EQ(e.x, 0);
    EXPECT_EQ(f.x, 100);
    EXPECT_EQ(f.y, 100);
}

TEST(Clip, CirclesTrianglesAndDots) {
    EXPECT_TRUE(gd::clip_circle_accepts(kWin, 110, 50, 20));
    EXPECT_FALSE(gd::clip_circle_accepts(kWin, 110, 50, 5));
    EXPECT_TRUE(gd::clip_circle_accepts(kWin, 32767, 50, 32767)) << "no wrap-around of the square";
    EXPECT_TRUE(gd::clip_triangle_accepts(kWin, {50, 50}, {150, 60}, {60, 150}));
    EXPECT_FALSE(gd::clip_triangle_accepts(kWin, {110, 0}, {120, 50}, {130, 90}));
    EXPECT_TRUE(gd::clip_triangle_accepts(kWin, {110, 0}, {120, 50}, {50, 50})) << "third vertex inside";
    EXPECT_TRUE(gd::clip_triangle_accepts(kWin, {-10, 50}, {110, 50}, {50, 200})) << "no edge has all three";
    EXPECT_FALSE(gd::clip_dot_accepts(kWin, {101, 50}));
    EXPECT_TRUE(gd::clip_dot_accepts(kWin, {100, 50}));
}

}  // namespace
