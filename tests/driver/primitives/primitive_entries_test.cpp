// The primitive entries through the far entry, on the recording back-end: what each records in list
// coordinates and what it hands the board in absolute screen pixels. Window 0 has its origin at (10, 20)
// and the clip rectangle (0, 0)-(917, 660) of a 1024 x 768 screen, so the zoom range is 5 and a list
// coordinate of 32 n lands on window pixel n.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "driver/core/display_list_records.h"
#include "driver/drawing/draw_stages.h"
#include "tests/case_name.h"
#include "tests/driver/primitives_fixture.h"

namespace {

using gdtest::PrintTo;

using gdtest::PrimitivesUnderTest;
using gdtest::Rec;
using Strings = std::vector<std::string>;

constexpr uint8_t kLine = gd::kDlLine, kBox = gd::kDlBox, kTriangle = gd::kDlTriangle, kDot = gd::kDlDot,
                  kCircle = gd::kDlCircle;

struct Step {
    uint16_t code;
    std::vector<int> args;  // BX, CX, DX, SI, DI, ES
};
Step write_mode(int m) { return {30, {221, m}}; }

struct EntryCase {
    const char* what;
    std::vector<Step> steps;
    Strings shapes;
    std::vector<Rec> records;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.what; }

const EntryCase kEntries[] = {
    {"a line between its transformed ends, the window origin added",
     {{15, {320, 640, 3200, 6400, 0}}},
     {"line 0 20,40 110,220"},
     {{kLine, 0, {320, 640, 3200, 6400}}}},
    {"a horizontal line is recorded and drawn with its ends exchanged",
     {{15, {320, 640, 960, 640, 0}}},
     {"line 0 40,40 20,40"},
     {{kLine, 0, {960, 640, 320, 640}}}},
    {"ends given bottom-up are exchanged; the style is kept AND 7",
     {{15, {3200, 6400, 320, 640, 0x0B}}},
     {"line 3 20,40 110,220"},
     {{kLine, 3, {320, 640, 3200, 6400}}}},
    {"a line in erase mode with style 3 is solid",
     {write_mode(1), {15, {320, 640, 3200, 6400, 3}}},
     {"line 0 20,40 110,220"},
     {{kLine, 0, {320, 640, 3200, 6400}}}},
    {"an XOR line is drawn but not recorded",
     {write_mode(3), {15, {320, 640, 3200, 6400, 0}}},
     {"line 0 20,40 110,220"},
     {}},
    {"a line partly outside the window is cut at its edge",
     {{15, {-320, 640, 320, 1280, 0}}},
     {"line 0 10,50 20,60"},
     {{kLine, 0, {-320, 640, 320, 1280}}}},
    {"a line wholly outside is recorded and not drawn",
     {{15, {-3200, 640, -320, 1280, 0}}},
     {},
     {{kLine, 0, {-3200, 640, -320, 1280}}}},
    {"move-to, then two line-tos in the line style current at the move-to",
     {{30, {226, 2}}, {7, {160, 160}}, {30, {226, 5}}, {9, {1600, 160}}, {9, {1600, 1600}}},
     {"line 2 60,25 15,25", "line 2 60,25 60,70"},
     {{kLine, 2, {1600, 160, 160, 160}}, {kLine, 2, {1600, 160, 1600, 1600}}}},
    {"line-to in erase mode is solid",
     {{30, {226, 2}}, {7, {160, 160}}, write_mode(1), {9, {1600, 1600}}},
     {"line 0 15,25 60,70"},
     {{kLine, 0, {160, 160, 1600, 1600}}}},
    {"a box outline is four lines, recorded as four lines",
     {{17, {320, 640, 3200, 6400, 0}}},
     {"line 0 110,40 20,40", "line 0 110,220 20,220", "line 0 20,40 20,220", "line 0 110,40 110,220"},
     {{kLine, 0, {3200, 640, 320, 640}},
      {kLine, 0, {3200, 6400, 320, 6400}},
      {kLine, 0, {320, 640, 320, 6400}},
      {kLine, 0, {3200, 640, 3200, 6400}}}},
    {"a filled box has its corners ordered",
     {{17, {3200, 6400, 320, 640, 1}}},
     {"box filled 20,40 110,220"},
     {{kBox, 1, {320, 640, 3200, 6400}}}},
    {"a box partly outside is clamped to the window",
     {{17, {-320, 640, 3200, 32000, 1}}},
     {"box filled 10,40 110,680"},
     {{kBox, 1, {-320, 640, 3200, 32000}}}},
    {"a box wholly outside is recorded and not drawn",
     {{17, {-3200, -3200, -320, -320, 1}}},
     {},
     {{kBox, 1, {-3200, -3200, -320, -320}}}},
    {"a triangle given bottom-up is recorded and filled top-down",
     {{47, {320, 6400, 3200, 3200, 1600, 640}}},
     {"triangle 60,40 110,120 20,220"},
     {{kTriangle, 0, {1600, 640, 3200, 3200, 320, 6400}}}},
    {"vertices of equal y keep their order",
     {{47, {3200, 640, 320, 640, 1600, 640}}},
     {"triangle 110,40 20,40 60,40"},
     {{kTriangle, 0, {3200, 640, 320, 640, 1600, 640}}}},
    {"a triangle with all three vertices beyond the right edge is not drawn",
     {{47, {30000, 0, 30400, 1600, 30800, 3200}}},
     {},
     {{kTriangle, 0, {30000, 0, 30400, 1600, 30800, 3200}}}},
    {"a circle: centre and radius shifted, the style in parameter 226",
     {{13, {3200, 3200, 640, 3}}},
     {"circle 3 110,120 r20"},
     {{kCircle, 3, {3200, 3200, 640}}}},
    {"a filled disc in erase mode stays a filled disc",
     {write_mode(1), {13, {3200, 3200, 640, 7}}},
     {"circle 7 110,120 r20"},
     {{kCircle, 7, {3200, 3200, 640}}}},
    {"any other circle in erase mode is solid; its record keeps the host's style",
     {write_mode(1), {13, {3200, 3200, 640, 5}}},
     {"circle 0 110,120 r20"},
     {{kCircle, 5, {3200, 3200, 640}}}},
    {"a circle whose square reaches into the window is drawn whole",
     {{13, {-320, 3200, 640, 0}}},
     {"circle 0 0,120 r20"},
     {{kCircle, 0, {-320, 3200, 640}}}},
    {"a circle wholly beyond the left edge is recorded and not drawn",
     {{13, {-3200, 3200, 640, 0}}},
     {},
     {{kCircle, 0, {-3200, 3200, 640}}}},
    {"a list x of 32 n lands on window pixel n", {{8, {32 * 7, 32 * 3}}}, {"dot 17,23"}, {{kDot, 0, {224, 96}}}},
    {"a dot on the right edge is drawn, one pixel beyond it is not",
     {{8, {32 * 917, 640}}, {8, {32 * 918, 640}}},
     {"dot 927,40"},
     {{kDot, 0, {29344, 640}}, {kDot, 0, {29376, 640}}}},
    {"in an unscaled window host coordinates are window pixels and nothing is recorded",
     {{30, {234, 1}}, {15, {100, 100, 200, 150, 0}}, {8, {100, 100}}, {13, {300, 300, 50, 0}}},
     {"line 0 110,120 210,170", "dot 110,120", "circle 0 310,320 r50"},
     {}},
};

class Entries : public ::testing::TestWithParam<EntryCase> {};

TEST_P(Entries, RecordInListCoordinatesAndDrawInScreenPixels) {
    const EntryCase& c = GetParam();
    PrimitivesUnderTest d;
    d.set(244, 0);  // AUTOCLEAN off: an erase-mode primitive is recorded as it is, not matched
    for (const Step& s : c.steps) d.call_with(s.code, s.args);
    EXPECT_EQ(d.log().geometry, c.shapes) << c.what;
    EXPECT_EQ(d.records(), c.records) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, Entries, ::testing::ValuesIn(kEntries), gdtest::CaseName());

TEST(Primitives, EachDrawingSetsTheWriteModeColourAndBackgroundFirst) {
    PrimitivesUnderTest d;
    d.set(1034, 9);
    d.set(222, 5);
    d.clear_log();
    d.call_with(15, {320, 640, 3200, 6400, 0});
    d.call_with(17, {320, 640, 3200, 6400, 1});
    EXPECT_EQ(d.log().calls, (Strings{"acrtc_set_colours(4,5,9)", "draw_styled_line(0)", "acrtc_set_colours(4,5,9)",
                                      "draw_rectangle(true)"}));
}

TEST(Primitives, ReadPixelAnswersThePixelAtTheTransformedPoint) {
    PrimitivesUnderTest d;
    d.log().pixel = 0x0B;
    EXPECT_EQ(d.call_with(24, {3200, 3200}).ax, 0x0B);
    d.set(234, 1);
    d.call_with(24, {3200, 3200});
    d.call_with(24, {2000, 9999});
    EXPECT_EQ(d.log().geometry, (Strings{"read 110,120", "read 3210,3220", "read 2010,10019"}))
        << "no clipping: the point goes to the board as it is";
}

TEST(Primitives, WithFillOffABoxIsAnOutlineAndATriangleItsThreeEdges) {
    PrimitivesUnderTest d(false);
    d.call_with(17, {320, 640, 3200, 6400, 1});
    d.call_with(47, {320, 6400, 3200, 3200, 1600, 640});
    EXPECT_EQ(d.log().geometry, (Strings{"box outline 20,40 110,220", "line 0 60,40 110,120", "line 0 110,120 20,220",
                                         "line 0 20,220 60,40"}));
    EXPECT_EQ(d.records(), (std::vector<Rec>{{kBox, 1, {320, 640, 3200, 6400}},
                                             {kTriangle, 0, {1600, 640, 3200, 3200, 320, 6400}}}));
}

TEST(Primitives, TheDrawStagesDrawAgainWithoutRecording) {
    PrimitivesUnderTest d;
    gd::Gd g = d.g();
    d.set(221, 4);
    gd::gd_line_draw(g, 320, 640, 3200, 6400, 1);
    gd::gd_box_draw(g, 320, 640, 3200, 6400, 1);
    gd::gd_triangle_draw(g, 1600, 640, 3200, 3200, 320, 6400);
    gd::gd_circle_draw(g, 3200, 3200, 640, 7);
    gd::gd_dot_draw(g, 320, 640);
    EXPECT_EQ(d.log().geometry, (Strings{"line 1 20,40 110,220", "box filled 20,40 110,220",
                                         "triangle 60,40 110,120 20,220", "circle 7 110,120 r20", "dot 20,40"}));
    EXPECT_TRUE(d.records().empty());
}

TEST(Primitives, TheCurrentPointOutlivesGraphicsStartAndTheClears) {
    PrimitivesUnderTest d;
    d.call_with(7, {160, 160});
    d.call(2);  // the default layout's window 0 and a new list
    d.call(3);
    d.call(5);
    d.call(6);
    d.clear_log();
    d.call_with(9, {1600, 1600});
    const gd::WindowState& w = d.g().d.win;
    ASSERT_EQ(d.get(247), 5);
    auto at = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
    const gd::BirdWindow& b = d.g().d.bird;
    ASSERT_EQ(b.divisor, 11);
    EXPECT_EQ(d.log().geometry,
              (Strings{"line 0 " + at(b.x, b.y) + " " + at(b.x + 50 / 11, b.y + 50 / 11),  // the bird's-eye copy
                       "line 0 " + at(w.origin_x + 5, w.origin_y + 5) + " " + at(w.origin_x + 50, w.origin_y + 50)}));
}

}  // namespace
