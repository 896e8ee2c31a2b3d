// The panels' frames: nested outlines, outer and inner bevels by the panel flags, the panels of the layout
// with the information box's divisions, API code 14, the drawing area's frame while the list refuses
// records, and the panel under a point.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "driver/screen/panels.h"
#include "tests/case_name.h"
#include "tests/driver/layout_fixture.h"
#include "tests/driver/recording_backend.h"

namespace {

using gdtest::PrintTo;

using gdtest::DrawnShape;
using Shapes = std::vector<DrawnShape>;

DrawnShape outline(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour) {
    return {DrawnShape::outline, x1, y1, x2, y2, 4, colour};
}
// A bevel outline: top and left edges in one colour, right and bottom edges in the other.
Shapes bevel(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t top_left, uint16_t bottom_right) {
    return {{DrawnShape::line, x1, y1, x2, y1, 4, top_left},
            {DrawnShape::line, x1, y1, x1, y2, 4, top_left},
            {DrawnShape::line, x2, y1, x2, y2, 4, bottom_right},
            {DrawnShape::line, x1, y2, x2, y2, 4, bottom_right}};
}
Shapes operator+(Shapes a, const Shapes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr uint16_t kLight = 7, kDark = 0;

struct FrameCase {
    const char* what;
    uint16_t flags, border, bevel_width;
    Shapes shapes;  // of the panel at (10, 20), 30 x 20 pixels: drawn over (10, 20)-(40, 40)
};

const FrameCase kFrames[] = {
    {"solid border", 8, 3, 1, {outline(10, 20, 40, 40, 8), outline(11, 21, 39, 39, 8), outline(12, 22, 38, 38, 8)}},
    {"outer bevel, sunken", 2, 3, 1, bevel(10, 20, 40, 40, kDark, kLight)},
    {"outer bevel, raised", 2 | 4, 3, 1, bevel(10, 20, 40, 40, kLight, kDark)},
    {"inner bevel, raised", 1, 3, 1, bevel(12, 22, 38, 38, kLight, kDark)},
    {"inner bevel, sunken", 1 | 4, 3, 1, bevel(12, 22, 38, 38, kDark, kLight)},
    {"all flags", 15, 2, 1,
     Shapes{outline(10, 20, 40, 40, 8), outline(11, 21, 39, 39, 8)} + bevel(10, 20, 40, 40, kLight, kDark) +
         bevel(11, 21, 39, 39, kDark, kLight)},
    {"no inner bevel in a one-pixel border", 1 | 2, 1, 1, bevel(10, 20, 40, 40, kDark, kLight)},
    {"bevel width 2 steps right and down", 2, 3, 2, bevel(10, 20, 40, 40, kDark, kLight) + bevel(11, 21, 41, 41, kDark, kLight)},
    {"bevel width 0", 2 | 1, 3, 0, {}},
    {"border width 0", 15, 0, 1, {}},
};

class PanelFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(PanelFrame, IsDrawnByItsFlags) {
    const FrameCase& c = GetParam();
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    d.activate();
    d.set(1045, c.bevel_width);
    gd::Gd g = d.enter(gdtest::kRecordingDriver);
    gd::PanelRecord p{};
    p.x1 = 10;
    p.y1 = 20;
    p.width = 30;
    p.height = 20;
    p.border_width = c.border;
    p.flags = c.flags;
    p.border_colour = 8;
    gd::panel_draw(g, p);
    EXPECT_EQ(gdtest::backend_calls(d.m).shapes, c.shapes) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, PanelFrame, ::testing::ValuesIn(kFrames),
                         gdtest::CaseName());

TEST(PanelFrame, FillsItsInsideInItsFillColour) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    d.activate();
    gd::Gd g = d.enter(gdtest::kRecordingDriver);
    gd::PanelRecord p{};
    p.ix1 = 3, p.iy1 = 4, p.ix2 = 50, p.iy2 = 60;
    p.fill_colour = 15;
    gd::panel_fill_inner(g, p);
    EXPECT_EQ(gdtest::backend_calls(d.m).shapes, (Shapes{{DrawnShape::filled, 3, 4, 50, 60, 4, 15}}));
}

bool drew(const Shapes& shapes, const DrawnShape& s) { return std::find(shapes.begin(), shapes.end(), s) != shapes.end(); }

TEST(Panels, GraphicsStartDrawsThePanelsOfTheLayoutWithTheirFlags) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, {.params = {{1112, 8}}}), 0);
    const Shapes& s = gdtest::backend_calls(d.m).shapes;
    // The frame: four outlines, the raised outer bevel, the sunken inner one.
    for (int16_t i = 0; i < 4; ++i)
        EXPECT_TRUE(drew(s, outline(i, i, int16_t(1021 - i), int16_t(765 - i), 8))) << "frame outline " << i;
    for (const DrawnShape& e : bevel(0, 0, 1021, 765, kLight, kDark) + bevel(3, 3, 1018, 762, kDark, kLight))
        EXPECT_TRUE(drew(s, e)) << e.x1 << "," << e.y1 << " " << e.x2 << "," << e.y2;
    // The top bar with flags 8 only: its outline and no bevel.
    EXPECT_TRUE(drew(s, outline(4, 4, 1016, 20, 8)));
    EXPECT_FALSE(drew(s, bevel(4, 4, 1016, 20, kLight, kDark)[0]));
    // The field bar's border width is 0: nothing of it.
    EXPECT_FALSE(drew(s, outline(4, 21, 924, 36, 8)));
    // The information box's head row and its three fields.
    const gd::PanelRecord& info = d.data().panels[gd::kInfoBoxPanel - 1];
    EXPECT_TRUE(drew(s, {DrawnShape::line, info.ix1, int16_t(info.iy1 + 14), info.ix2, int16_t(info.iy1 + 14), 4, 8}));
    EXPECT_TRUE(drew(s, {DrawnShape::line, int16_t(info.ix1 + 88), info.iy1, int16_t(info.ix1 + 88), info.iy2, 4, 8}));
    EXPECT_TRUE(drew(s, {DrawnShape::line, int16_t(info.ix1 + 177), info.iy1, int16_t(info.ix1 + 177), info.iy2, 4, 8}));
    // Each drawn panel's flags are those of its parameter.
    EXPECT_EQ(d.data().panels[gd::kTopBarPanel - 1].flags, 8);
    EXPECT_EQ(d.data().panels[gd::kDrawingAreaPanel - 1].flags, 15);
}

TEST(Panels, ApiCodeFourteenDrawsTheLogoBoxOnlyWithTheLogoFile) {
    for (const char* file : {static_cast<const char*>(nullptr), "Q11.BIN"}) {
        gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
        ASSERT_EQ(gdtest::start_graphics(d, {.logo_file = file}), 0);
        d.call(3);
        d.set(40, 5);
        const gd::WindowState before = d.data().win;
        gdtest::backend_calls(d.m).shapes.clear();
        EXPECT_EQ(d.call(14).ax, 28);
        const gd::PanelRecord& box = d.data().panels[gd::kLogoPanel - 1];
        const bool drawn = drew(gdtest::backend_calls(d.m).shapes,
                                outline(box.x1, box.y1, int16_t(box.x1 + box.width), int16_t(box.y1 + box.height), 8));
        EXPECT_EQ(drawn, file != nullptr) << (file ? file : "no logo file");
        EXPECT_EQ(d.get(40), 0) << "the pointer's panel state is cleared";
        EXPECT_EQ(d.data().win.origin_x, before.origin_x) << "window 0's origin is back after the logo";
        EXPECT_EQ(d.data().win.origin_y, before.origin_y);
    }
}

TEST(Panels, TheDrawingAreaFrameIsRedWhileTheListRefusesRecords) {
    struct Case {
        const char* what;
        uint16_t list_on;
        uint16_t colour;
    };
    for (const Case& c : {Case{"list accepting", 1, 8}, Case{"list off", 0, 1}}) {
        gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
        ASSERT_EQ(gdtest::start_graphics(d, {.params = {{242, c.list_on}}}), 0);
        d.call(3);
        gdtest::backend_calls(d.m).shapes.clear();
        d.call(14);
        const gd::PanelRecord& area = d.data().panels[gd::kDrawingAreaPanel - 1];
        const Shapes& s = gdtest::backend_calls(d.m).shapes;
        // The frame's outline is the last solid outline of API code 14, after panels_draw drew it in colour 8.
        const DrawnShape frame = outline(area.x1, area.y1, int16_t(area.x1 + area.width), int16_t(area.y1 + area.height), 0);
        auto last = std::find_if(s.rbegin(), s.rend(), [&](const DrawnShape& e) {
            return e.kind == DrawnShape::outline && e.x1 == frame.x1 && e.y1 == frame.y1 && e.x2 == frame.x2;
        });
        ASSERT_NE(last, s.rend()) << c.what;
        EXPECT_EQ(last->colour, c.colour) << c.what;
        EXPECT_EQ(area.border_colour, 8) << "the panel keeps its colour";
    }
}

TEST(Panels, EscapeTwentyNineLaysTheScreenOutAgainAndDrawsItWithoutTouchingTheBoard) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, {}), 0);
    d.call(3);
    d.set(1074, 1);  // icon bars on with a row: the drawing area moves down
    d.set(1073, 1);
    gdtest::backend_calls(d.m).calls.clear();
    gdtest::backend_calls(d.m).shapes.clear();
    d.escape({29});
    const std::vector<std::string>& calls = gdtest::backend_calls(d.m).calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "draw_clear_screen");
    // API code 5 ends it: the window cleared and, as the list is emptied, its bird's-eye box and the store
    // gauge drawn anew.
    std::vector<std::string> tail{"draw_clear_window", "acrtc_set_colours(4,0,0)", "draw_rectangle(true)",
                                  "acrtc_set_colours(4,7,0)", "draw_rectangle(false)"};
    const std::vector<std::string> gauge = gdtest::gauge_scale_calls();
    tail.insert(tail.end(), gauge.begin(), gauge.end());
    ASSERT_GT(calls.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), calls.end() - std::ptrdiff_t(tail.size())));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "board_init"), 0);
    EXPECT_EQ(d.data().panels[gd::kDrawingAreaPanel - 1].y1, 76);
    EXPECT_EQ(d.data().win.origin_y, 77);
    EXPECT_TRUE(drew(gdtest::backend_calls(d.m).shapes, outline(4, 37, 924, 75, 8))) << "the icon bar's frame";
}

TEST(Panels, ThePanelUnderAPoint) {
    struct Case {
        int16_t x, y;
        uint16_t panel;
    };
    const Case kPoints[] = {
        {0, 0, 1},      {3, 300, 1},   {1020, 400, 1}, {1021, 400, 0}, {4, 4, 2},     {500, 300, 8},
        {930, 100, 7},  {924, 300, 0}, {700, 740, 6},  {10, 750, 11},  {10, 730, 10}, {500, 25, 3},
        {-1, 10, 0},
    };
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, {}), 0);
    gd::Gd g = d.enter(gdtest::kRecordingDriver);
    for (const Case& c : kPoints) EXPECT_EQ(gd::panel_at_point(g, c.x, c.y), c.panel) << c.x << ", " << c.y;
    // An open pull-down panel comes first.
    gd::PanelRecord& pull = d.data().panels[gd::kPullDownPanel - 1];
    pull.x1 = 400, pull.y1 = 250, pull.x2 = 600, pull.y2 = 350;
    EXPECT_EQ(gd::panel_at_point(g, 500, 300), 8) << "closed";
    // The pull-down opens from the driver's menus; written directly for the hit test alone.
    d.data().pulldown_area = 3;
    EXPECT_EQ(gd::panel_at_point(g, 500, 300), 13) << "open";
}

}  // namespace
