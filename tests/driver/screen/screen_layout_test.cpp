// The screen layout of graphics start: the panels, window 0 in the drawing area, the bird's-eye window,
// the menu rows that fit, window 1 in the middle of the screen, the logo box, and layouts that do not fit.
#include <gtest/gtest.h>

#include <string>

#include "tests/case_name.h"
#include "tests/driver/layout_fixture.h"
#include "tests/driver/recording_backend.h"

namespace {

using gdtest::PrintTo;

using gdtest::Rect;

struct PanelAt {
    uint16_t id;
    Rect rect;  // x1, y1, x2, y2
};
struct ParamIs {
    uint16_t id, value;
};

struct LayoutCase {
    const char* what;
    gdtest::ScreenSetup screen;
    Rect frame_inner;
    std::vector<PanelAt> panels;
    Rect window0;  // origin x, y, clip x2, y2
    gd::BirdWindow bird;
    int16_t window1_x, window1_y;
    std::vector<ParamIs> params;
};

const LayoutCase kLayouts[] = {
    {"1024 x 768, built-in 8 x 14 font",
     {},
     {4, 4, 1017, 761},
     {{2, {4, 4, 1015, 19}}, {3, {4, 21, 923, 35}}, {4, {4, 37, 3, 36}}, {5, {4, 36, 3, 35}},
      {6, {656, 728, 923, 758}}, {7, {925, 21, 1016, 685}}, {8, {5, 38, 923, 726}}, {10, {4, 728, 653, 743}},
      {11, {4, 745, 653, 760}}, {12, {1017, 4, 1016, 3}}},
     {6, 39, 917, 687},
     {928, 694, 83, 62, 11},
     191, 146,
     {{300, 8}, {301, 14}, {1068, 17}, {1083, 39}, {1066, 1}, {1045, 1}, {205, 81}, {1012, 7}, {203, 126},
      {1056, 191}, {1057, 146}, {247, 5}, {200, 917 << 5}, {201, 687 << 5}}},
    {"icon bars on with one row and one column",
     {.params = {{1074, 1}, {1073, 1}, {1072, 1}}},
     {4, 4, 1017, 761},
     {{4, {4, 37, 923, 74}}, {5, {4, 76, 45, 726}}, {8, {47, 76, 923, 726}}, {6, {656, 728, 923, 758}}},
     {48, 77, 875, 649},
     {926, 693, 87, 65, 10},
     191, 146,
     {{1083, 39}}},
    {"cell width 10 with Q12.BIN",
     {.cw = 10, .logo_file = "Q12.BIN"},
     {4, 4, 1017, 761},
     {{12, {903, 4, 1016, 37}}, {2, {4, 4, 901, 19}}, {7, {903, 39, 1016, 669}}, {6, {568, 728, 901, 758}},
      {11, {4, 745, 565, 760}}, {10, {4, 728, 565, 743}}, {3, {4, 21, 901, 35}}, {8, {5, 38, 901, 726}}},
     {6, 39, 895, 687},
     {909, 677, 99, 76, 9},
     111, 146,
     {{300, 10}, {1083, 37}, {205, 56}, {1012, 5}, {203, 89}}},
    {"800 x 600 with a 24-pixel font: row spacing, then bevel width, lowered to 0",
     {.xmax = 799, .ymax = 599, .ch = 24},
     {4, 4, 793, 593},
     {{2, {4, 4, 791, 29}}, {7, {703, 31, 792, 512}}, {6, {434, 540, 701, 590}}, {11, {4, 567, 429, 592}},
      {10, {4, 540, 429, 565}}, {3, {4, 31, 701, 55}}, {8, {5, 58, 701, 538}}},
     {6, 59, 695, 479},
     {708, 533, 77, 53, 9},
     79, 0,
     {{1066, 0}, {1045, 0}, {1068, 24}, {1083, 20}, {205, 53}, {1012, 4}, {203, 98}, {1056, 79}, {1057, 0}}},
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PlacesThePanelsTheWindowsAndTheBirdsEyeWindow) {
    const LayoutCase& c = GetParam();
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, c.screen), 0);
    const gd::DriverData& data = d.data();
    EXPECT_EQ(gdtest::inner(data.panels[0]), c.frame_inner) << c.what;
    for (const PanelAt& p : c.panels) {
        const gd::PanelRecord& r = data.panels[p.id - 1];
        EXPECT_EQ(gdtest::outer(r), p.rect) << c.what << ": panel " << p.id;
        EXPECT_EQ(r.id, p.id);
        EXPECT_EQ(r.x2, r.x1 + r.width - 1) << "panel " << p.id;
        EXPECT_EQ(r.border_colour, 8);
        EXPECT_EQ(r.fill_colour, 15);
        EXPECT_EQ(r.highlight_colour, 3);
    }
    const gd::WindowState& w0 = data.win;
    EXPECT_EQ(data.current_window, 0);
    EXPECT_EQ((Rect{w0.origin_x, w0.origin_y, w0.clip_x2, w0.clip_y2}), c.window0) << c.what;
    EXPECT_EQ(w0.clip_x1, 0);
    EXPECT_EQ(w0.clip_y1, 0);
    const gd::PanelRecord& area = data.panels[gd::kDrawingAreaPanel - 1];
    EXPECT_EQ((Rect{w0.rect_x1, w0.rect_y1, w0.rect_x2, w0.rect_y2}), gdtest::inner(area)) << c.what;
    EXPECT_EQ((Rect{data.clip.xmin, data.clip.ymin, data.clip.xmax, data.clip.ymax}),
              (Rect{0, 0, w0.clip_x2, w0.clip_y2}))
        << "the clip window is window 0's";
    EXPECT_EQ(data.bird.x, c.bird.x) << c.what;
    EXPECT_EQ(data.bird.y, c.bird.y) << c.what;
    EXPECT_EQ(data.bird.width, c.bird.width) << c.what;
    EXPECT_EQ(data.bird.height, c.bird.height) << c.what;
    EXPECT_EQ(data.bird.divisor, c.bird.divisor) << c.what;
    EXPECT_EQ(data.win1.origin_x, c.window1_x) << c.what;
    EXPECT_EQ(data.win1.origin_y, c.window1_y) << c.what;
    for (const ParamIs& p : c.params) EXPECT_EQ(d.get(p.id), p.value) << c.what << ": parameter " << p.id;
}

INSTANTIATE_TEST_SUITE_P(Table, Layout, ::testing::ValuesIn(kLayouts),
                         gdtest::CaseName());

TEST(Layout, TheLoweredSpacingAndBevelStayForTheNextGraphicsStart) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, {.xmax = 799, .ymax = 599, .ch = 24}), 0);
    // The text cell comes from the FONT file read at API code 0: a smaller one is written directly.
    d.data().font.height = 14;
    d.call(2);
    EXPECT_EQ(d.get(1066), 0) << "not raised again where 25 rows would fit";
    EXPECT_EQ(d.get(1045), 0);
    EXPECT_EQ(d.get(1068), 14);
    EXPECT_GE(d.get(1083), 25);
}

TEST(Layout, TheLogoFileFollowsTheCellWidthAndTheConfigurationDirectory) {
    struct Case {
        uint16_t cw;
        const char* file;
        int16_t box_height;  // panel 12: the picture and its border
    };
    for (const Case& c : {Case{8, "Q11.BIN", 26 + 2}, Case{10, "Q12.BIN", 32 + 2}, Case{16, "Q13.BIN", 42 + 2}}) {
        gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
        ASSERT_EQ(gdtest::start_graphics(d, {.cw = c.cw, .logo_file = c.file}), 0);
        EXPECT_EQ(std::string(d.data().logo_name), std::string("C:\\") + c.file);
        EXPECT_EQ(d.data().logo_flag, 1) << c.file;
        const gd::PanelRecord& box = d.data().panels[gd::kLogoPanel - 1];
        EXPECT_EQ(box.height, c.box_height) << c.file;
        EXPECT_EQ(box.width, 11 * c.cw + 2 + 2) << c.file;
        EXPECT_EQ(d.data().panels[gd::kMenuColumnPanel - 1].y1, box.y2 + 2) << "the menu column starts below it";
    }
    // A file for another cell size is not the logo.
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, {.cw = 8, .logo_file = "Q12.BIN"}), 0);
    EXPECT_EQ(d.data().logo_flag, 0);
    EXPECT_EQ(d.data().panels[gd::kLogoPanel - 1].width, 0);
}

TEST(Layout, FullScreenModeMakesWindowZeroTheWholeScreenAndSetsNoListUp) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, {.params = {{1180, 1}}}), 0);
    const gd::WindowState& w = d.data().win;
    EXPECT_EQ((Rect{w.origin_x, w.origin_y, w.clip_x2, w.clip_y2}), (Rect{0, 0, 1023, 767}));
    EXPECT_EQ((Rect{w.rect_x1, w.rect_y1, w.rect_x2, w.rect_y2}), (Rect{0, 0, 1023, 767}));
    EXPECT_EQ(d.data().clip.xmax, 1023);
    EXPECT_EQ(d.get(200), 1023);
    EXPECT_EQ(d.get(201), 767);
    EXPECT_EQ(d.get(234), 1) << "unscaled";
    EXPECT_EQ(d.get(119), 1) << "absolute rows";
    EXPECT_EQ(d.get(1027), 0) << "no substitute for colour 0";
    EXPECT_EQ(d.data().dl.active, 0) << "the display list is not set up";
    EXPECT_EQ(d.data().panels[gd::kDrawingAreaPanel - 1].x1, 5) << "the panels are laid out all the same";
}

TEST(Layout, GivesBothWindowsTheirDefaults) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    d.activate();
    d.set(1051, 1);
    d.set(1046, 33);
    ASSERT_EQ(d.call(2).ax, 0);
    const gd::WindowState& w0 = d.data().win;
    EXPECT_EQ(d.get(1051), 0) << "the sub-window is closed";
    EXPECT_EQ(w0.sub_x1, 0);
    EXPECT_EQ(w0.sub_y1, 0);
    EXPECT_EQ(d.get(221), 4);
    EXPECT_EQ(d.get(222), 7);
    EXPECT_EQ(d.get(1027), 2);
    EXPECT_EQ(d.get(234), 0) << "the list's set-up leaves window 0 scaled";
    EXPECT_EQ(d.get(119), 0);
    EXPECT_EQ(d.data().win0.origin_x, w0.origin_x) << "window 0's record is stored";
    const gd::WindowState& w1 = d.data().win1;
    EXPECT_EQ((Rect{w1.clip_x1, w1.clip_y1, w1.clip_x2, w1.clip_y2}), (Rect{0, 0, 640, 25 * 19}));
    EXPECT_EQ((Rect{w1.rect_x1, w1.rect_y1, w1.rect_x2, w1.rect_y2}), (Rect{191, 146, 191 + 640, 146 + 475}));
    EXPECT_EQ((Rect{w1.sub_x1, w1.sub_y1, w1.sub_x2, w1.sub_y2}), (Rect{191, 146, 191 + 640, 146 + 475}));
    EXPECT_EQ(w1.unscaled, 1);
    EXPECT_EQ(w1.absolute_rows, 1);
    EXPECT_EQ(w1.write_mode, 4);
    EXPECT_EQ(w1.colour, 7);
    EXPECT_EQ(w1.colour0_substitute, 0);
    EXPECT_EQ(d.get(211), 191) << "the stored window-1 origin";
    EXPECT_EQ(d.get(214), 475);
}

// Screens and fonts for which the layout does not fit: no panel gets a negative size, every panel and
// window stays on the screen, the drawing area keeps at least one pixel, and nothing drawn leaves the screen.
struct MisfitCase {
    const char* what;
    gdtest::ScreenSetup screen;
};

const MisfitCase kMisfits[] = {
    {"64 x 48 screen", {.xmax = 63, .ymax = 47}},
    {"a one-pixel screen", {.xmax = 0, .ymax = 0}},
    {"16 x 24 font on 320 x 200", {.xmax = 319, .ymax = 199, .cw = 16, .ch = 24}},
    {"frame border 0xFFFF", {.params = {{1100, 0xFFFF}}}},
    {"every border 300", {.params = {{1101, 300}, {1102, 300}, {1103, 300}, {1104, 300}, {1105, 300},
                                     {1106, 300}, {1109, 300}}}},
    {"huge icon bars", {.params = {{1074, 1}, {1073, 40}, {1072, 50}, {1079, 0xFFFF}, {1080, 0xFFFF}}}},
    {"wide icon column", {.params = {{1074, 1}, {1073, 1}, {1072, 30}}}},
    {"row spacing 1000", {.params = {{1066, 1000}}}},
    {"Xmax and Ymax 0xFFFF", {.xmax = 0xFFFF, .ymax = 0xFFFF}},
    {"logo on a narrow screen", {.xmax = 99, .ymax = 767, .logo_file = "Q11.BIN"}},
};

class Misfit : public ::testing::TestWithParam<MisfitCase> {};

TEST_P(Misfit, LeavesPanelsEmptyInsteadOfDrawingOverTheRest) {
    const MisfitCase& c = GetParam();
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, c.screen), 0) << c.what;
    gdtest::backend_calls(d.m).shapes.clear();
    d.call(3);
    d.call(14);
    const int xmax = std::min<int>(c.screen.xmax, 0x7FFF), ymax = std::min<int>(c.screen.ymax, 0x7FFF);
    const gd::DriverData& data = d.data();
    for (uint16_t id = 1; id <= 12; ++id) {
        const gd::PanelRecord& p = data.panels[id - 1];
        EXPECT_LE(2 * p.border_width, p.width) << c.what << ": panel " << id;
        EXPECT_LE(2 * p.border_width, p.height) << c.what << ": panel " << id;
        EXPECT_LE(p.ix1, p.ix2) << c.what << ": panel " << id;
        EXPECT_LE(p.iy1, p.iy2) << c.what << ": panel " << id;
        if (id == 9) continue;
        EXPECT_TRUE(p.x1 >= 0 && p.y1 >= 0 && p.x1 + p.width <= xmax && p.y1 + p.height <= ymax)
            << c.what << ": panel " << id << " at " << gdtest::outer(p);
    }
    const gd::WindowState& w = data.win;
    EXPECT_GE(w.clip_x2, 0) << c.what;
    EXPECT_GE(w.clip_y2, 0) << c.what;
    EXPECT_TRUE(w.origin_x >= 0 && w.origin_x + w.clip_x2 <= xmax) << c.what;
    EXPECT_TRUE(w.origin_y >= 0 && w.origin_y + w.clip_y2 <= ymax) << c.what;
    EXPECT_GE(data.bird.divisor, 1) << c.what;
    for (const gdtest::DrawnShape& s : gdtest::backend_calls(d.m).shapes) {
        for (int x : {s.x1, s.x2}) EXPECT_TRUE(x >= 0 && x <= xmax) << c.what << ": x " << x;
        for (int y : {s.y1, s.y2}) EXPECT_TRUE(y >= 0 && y <= ymax) << c.what << ": y " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Misfit, ::testing::ValuesIn(kMisfits),
                         gdtest::CaseName());

}  // namespace
