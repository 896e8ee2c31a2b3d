// The view transform (shift, pan, bird's-eye division), what the draw stages make of it in bird mode, and
// the cursor's lines.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "driver/drawing/draw_stages.h"
#include "driver/drawing/view_transform.h"
#include "tests/case_name.h"
#include "tests/driver/primitives_fixture.h"

namespace {

using gdtest::PrintTo;

using gd::ClipPoint;
using gdtest::PrimitivesUnderTest;
using Strings = std::vector<std::string>;

struct TransformCase {
    const char* what;
    uint16_t list_on, unscaled, shift;
    int16_t pan_x, pan_y;
    uint16_t bird_divisor;  // 0: bird mode off
    ClipPoint in;
    int16_t radius;
    ClipPoint point;     // list_to_screen_1 (and the circle's centre)
    ClipPoint triangle;  // a vertex through list_to_screen_3
    int16_t radius_out;
};
void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.what; }

const TransformCase kTransforms[] = {
    {"shift right, pan subtracted", 1, 0, 2, 10, 5, 0, {400, -400}, 40, {90, -105}, {90, -105}, 10},
    {"list off: host pixels as they are", 0, 0, 2, 10, 5, 0, {400, -400}, 40, {400, -400}, {400, -400}, 40},
    {"unscaled window", 1, 1, 2, 10, 5, 0, {400, -400}, 40, {400, -400}, {400, -400}, 40},
    {"list word 2: points test bit 0, the triangle the whole word",
     2,
     0,
     2,
     0,
     0,
     0,
     {400, -400},
     40,
     {400, -400},
     {100, -100},
     40},
    {"unscaled word 3: points see bit 0, the triangle only the value 1",
     1,
     3,
     2,
     0,
     0,
     0,
     {400, -400},
     40,
     {400, -400},
     {100, -100},
     40},
    {"a shift of 16 or more leaves the sign", 1, 0, 20, 0, 0, 0, {-400, 400}, 40, {-1, 0}, {-1, 0}, 0},
    {"the shift count is taken modulo 32", 1, 0, 33, 0, 0, 0, {400, -400}, 40, {200, -200}, {200, -200}, 20},
    {"the pan is subtracted wide: far left stays left", 1, 0, 0, 100, 0, 0, {-32768, 0}, 40, {-32868, 0}, {-32868, 0}, 40},
    {"bird mode divides after shift and pan", 1, 0, 1, 0, 0, 5, {1000, 2000}, 100, {100, 200}, {100, 200}, 10},
    {"bird mode: left of the plane stays left of the box", 1, 0, 0, 0, 0, 5, {-3, -12}, 40, {-1, -3}, {-1, -3}, 8},
    {"bird mode: far left does not wrap", 1, 0, 0, 0, 0, 5, {-32768, 7}, 40, {-6554, 1}, {-6554, 1}, 8},
    {"bird divisor 0 divides by 1", 1, 0, 0, 0, 0, 0xFFFF, {70, 80}, 9, {70, 80}, {70, 80}, 9},
};

class Transform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(Transform, ListToScreen) {
    const TransformCase& c = GetParam();
    PrimitivesUnderTest d;
    d.set(242, c.list_on);
    d.set(234, c.unscaled);
    // The view and the bird's-eye box are set as the view operations and the layout leave them: no entry
    // sets them to a value of a test's choosing.
    gd::Gd g = d.g();
    g.d.view.current_shift = c.shift;
    g.d.view.pan_x = c.pan_x;
    g.d.view.pan_y = c.pan_y;
    g.d.bird_mode = c.bird_divisor ? 0xFFFF : 0;
    g.d.bird.divisor = c.bird_divisor == 0xFFFF ? 0 : c.bird_divisor;

    ClipPoint p = c.in;
    gd::list_to_screen_1(g, p);
    EXPECT_EQ(p.x, c.point.x) << c.what;
    EXPECT_EQ(p.y, c.point.y) << c.what;
    ClipPoint a = c.in, b = c.in;
    gd::list_to_screen_2(g, a, b);
    EXPECT_EQ(a.x, c.point.x) << c.what;
    EXPECT_EQ(b.y, c.point.y) << c.what;
    ClipPoint t1 = c.in, t2 = c.in, t3 = c.in;
    gd::list_to_screen_3(g, t1, t2, t3);
    EXPECT_EQ(t3.x, c.triangle.x) << c.what;
    EXPECT_EQ(t3.y, c.triangle.y) << c.what;
    ClipPoint centre = c.in;
    int16_t r = c.radius;
    gd::list_to_screen_circle(g, centre, r);
    EXPECT_EQ(centre.x, c.point.x) << c.what;
    EXPECT_EQ(r, c.radius_out) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, Transform, ::testing::ValuesIn(kTransforms), gdtest::CaseName());

// The bird's-eye copy as it will run the draw stages: the box at (800, 600), 183 x 132 pixels for the
// 917 x 660 drawing area at divisor 5, the window origin replaced by the box's, pan 0, shift = zoom range.
struct BirdUnderTest : PrimitivesUnderTest {
    BirdUnderTest() {
        gd::Gd e = g();
        e.d.bird = gd::BirdWindow{800, 600, 183, 132, 5};
        e.d.bird_mode = 0xFFFF;
        e.d.win.origin_x = 800;
        e.d.win.origin_y = 600;
    }
};

TEST(BirdMode, TheWholePlaneFillsTheBoxAndNothingLandsOutsideIt) {
    BirdUnderTest d;
    gd::Gd g = d.g();
    gd::gd_line_draw(g, 0, 0, 917 * 32, 660 * 32, 0);  // corner to corner of the plane
    gd::gd_line_draw(g, -3200, 0, 3200, 3200, 0);      // from left of the plane
    gd::gd_line_draw(g, 16000, 3200, 32000, 3200, 0);  // to beyond its right edge
    gd::gd_box_draw(g, -32000, -32000, 1600, 1600, 1);
    gd::gd_dot_draw(g, 32000, 3200);            // beyond the box: not drawn
    gd::gd_dot_draw(g, -20, 3200);              // just left of the plane: not drawn
    gd::gd_circle_draw(g, 1600, 1600, 320, 0);  // inside
    gd::gd_circle_draw(g, 320, 1600, 640, 0);   // reaches out of the box: not drawn
    gd::gd_triangle_draw(g, 1600, 0, 3200, 1600, 0, 3200);
    gd::gd_triangle_draw(g, 1600, -1600, 3200, 1600, 0, 3200);  // a vertex above the box: not drawn
    EXPECT_EQ(d.log().geometry,
              (Strings{"line 0 800,600 983,732", "line 0 800,610 820,620", "line 0 900,620 983,620",
                       "box filled 800,600 810,610", "circle 0 810,610 r2", "triangle 810,600 820,610 800,620"}));
}

TEST(CursorLine, ClippedToTheWindowAndDrawnWithItsStyle) {
    PrimitivesUnderTest d;
    gd::Gd g = d.g();
    g.d.work = gd::WorkPoints{0, 30, 50, 30, 0, 0, 0};  // absolute; the window starts at (10, 20)
    gd::cursor_line(g, 4);
    g.d.work = gd::WorkPoints{0, 30, 5, 90, 0, 0, 0};  // wholly left of the window
    gd::cursor_line(g, 4);
    EXPECT_EQ(d.log().geometry, Strings{"line 4 10,30 50,30"});
    EXPECT_EQ(d.log().calls, Strings{"draw_styled_line(4)"}) << "the cursor sets its own colours";
}

TEST(CursorLine, InBirdModeScaledIntoTheBoxAndDrawnSolid) {
    PrimitivesUnderTest d;
    gd::Gd g = d.g();
    g.d.bird = gd::BirdWindow{800, 600, 183, 132, 5};
    g.d.bird_mode = 0xFFFF;
    g.d.work = gd::WorkPoints{110, 70, 1010, 70, 0, 0, 0};  // window (100, 50)-(1000, 50), cut at x 917
    gd::cursor_line(g, 4);
    EXPECT_EQ(d.log().geometry, Strings{"line 0 820,610 983,610"});
}

}  // namespace
