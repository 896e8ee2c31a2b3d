// The bird's-eye window on the recording back-end: the geometry the layout gives it and what the copy of a
// recorded primitive draws with it, the copy of each kind, the box cleared with the list, the view mark,
// and bird mode.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "driver/display_list/display_list_later.h"
#include "driver/display_list/display_list_recorders.h"
#include "tests/case_name.h"
#include "tests/driver/layout_fixture.h"
#include "tests/driver/primitives_fixture.h"
#include "tests/driver/recording_backend.h"

namespace {

using gdtest::PrintTo;

using gdtest::PrimitivesUnderTest;
using Strings = std::vector<std::string>;

std::string pt(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
std::string line(int x1, int y1, int x2, int y2) { return "line 0 " + pt(x1, y1) + " " + pt(x2, y2); }

// The box and divisor for a drawing area, and a line of API code 15 from the plane's top-left corner to its
// far corner as the copy draws it (the first drawing after API code 5; the line itself follows).
struct GeometryCase {
    const char* what;
    gdtest::ScreenSetup screen;
    gd::BirdWindow bird;
    std::string copy;
};
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.what; }

const GeometryCase kGeometry[] = {
    {"1024 x 768, default layout: 917 x 687, divisor 11", {}, {928, 694, 83, 62, 11}, line(928, 694, 1011, 756)},
    {"200 x 150: 95 x 69, divisor 2", {.xmax = 199, .ymax = 149}, {123, 87, 48, 35, 2}, line(123, 87, 170, 121)},
    {"area narrower than the menu column: divisor 1",
     {.xmax = 149, .ymax = 199},
     {74, 51, 46, 120, 1},
     line(74, 51, 119, 170)},
    {"320 x 200 with a 16 x 24 font: divisor 1",
     {.xmax = 319, .ymax = 199, .cw = 16, .ch = 24},
     {159, 88, 128, 80, 1},
     line(159, 88, 286, 167)},
    {"64 x 48: a one-pixel area", {.xmax = 63, .ymax = 47}, {27, 12, 1, 1, 1}, line(27, 12, 27, 12)},
};

class BirdGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(BirdGeometry, TheWholePlaneFillsTheBox) {
    const GeometryCase& c = GetParam();
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, c.screen), 0) << c.what;
    d.call(3);
    const gd::BirdWindow& b = d.data().bird;
    EXPECT_EQ((gdtest::Rect{b.x, b.y, int16_t(b.width), int16_t(b.height)}),
              (gdtest::Rect{c.bird.x, c.bird.y, int16_t(c.bird.width), int16_t(c.bird.height)}))
        << c.what;
    EXPECT_EQ(b.divisor, c.bird.divisor) << c.what;
    const gd::WindowState& w = d.data().win;
    const uint16_t dc = d.get(247);
    d.call(5);
    gdtest::BackEndCalls& log = gdtest::backend_calls(d.m);
    log.geometry.clear();
    pc::Regs r = d.quarn.fresh_regs();
    r.dx = uint16_t(w.clip_x2 << dc);  // the plane's far corner
    r.si = uint16_t(w.clip_y2 << dc);
    d.call(15, r);
    ASSERT_FALSE(log.geometry.empty());
    EXPECT_EQ(log.geometry.front(), c.copy) << c.what;
    // Everything else drawn into the box stays inside it, wherever on or off the plane it lies.
    log.shapes.clear();
    const int16_t far = 32000;
    for (auto [x1, y1, x2, y2] :
         {std::array<int16_t, 4>{-far, -far, far, far}, {far, 0, -far, 100}, {0, far, 10, -far}}) {
        r = d.quarn.fresh_regs();
        r.bx = uint16_t(x1);
        r.cx = uint16_t(y1);
        r.dx = uint16_t(x2);
        r.si = uint16_t(y2);
        r.di = 1;
        d.call(15, r);
        d.call(17, r);  // a filled box
    }
    int in_box = 0;
    for (const gdtest::DrawnShape& s : log.shapes) {
        const bool in_area = s.x1 >= w.origin_x && s.x2 <= w.origin_x + w.clip_x2 && s.y1 >= w.origin_y &&
                             s.y2 <= w.origin_y + w.clip_y2;
        if (in_area) continue;
        ++in_box;
        for (int x : {s.x1, s.x2}) EXPECT_TRUE(x >= b.x && x <= b.x + b.width) << c.what << ": x " << x;
        for (int y : {s.y1, s.y2}) EXPECT_TRUE(y >= b.y && y <= b.y + b.height) << c.what << ": y " << y;
    }
    EXPECT_GE(in_box, 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, BirdGeometry, ::testing::ValuesIn(kGeometry),
                         gdtest::CaseName());

// A 1023 x 659 drawing area (zoom range 4) with the box the layout gives it beside a wide enough menu
// column: 204 x 132 at divisor 5.
TEST(BirdCopy, A1023By659AreaAtDivisor5MakesA204By132Box) {
    PrimitivesUnderTest d;
    d.window(10, 20, 1023, 659);
    d.g().d.bird = gd::BirdWindow{800, 600, 204, 132, 5};
    ASSERT_EQ(d.get(247), 4);
    d.call_with(15, {0, 0, 1023 << 4, 659 << 4, 0});
    EXPECT_EQ(d.log().geometry, (Strings{line(800, 600, 1004, 731), line(10, 20, 1033, 679)}))
        << "from the box origin to (204, 131) relative to it";
}

// The copy of each kind at the default 1024 x 768 layout's box (928, 694), divisor 11, zoom range 5: a
// list coordinate of 352 n is box pixel n.
struct CopyCase {
    const char* what;
    std::vector<std::vector<int>> calls;  // API code, then BX, CX, DX, SI, DI, ES
    Strings copies;                       // the copy's geometry, without the primitive's own drawing
};
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.what; }

constexpr int B = 352;  // list units per box pixel
const CopyCase kCopies[] = {
    {"a line",
     {{15, 10 * B, 20 * B, 30 * B, 5 * B, 3}},
     {"line 3 " + pt(928 + 30, 694 + 5) + " " + pt(928 + 10, 694 + 20)}},
    {"a filled box", {{17, 10 * B, 5 * B, 20 * B, 15 * B, 1}}, {"box filled " + pt(938, 699) + " " + pt(948, 709)}},
    {"a triangle", {{47, 10 * B, 5 * B, 20 * B, 15 * B, 5 * B, 30 * B}}, {"triangle 938,699 948,709 933,724"}},
    {"a circle", {{13, 40 * B, 30 * B, 5 * B, 0}}, {"circle 0 968,724 r5"}},
    {"a filled disc", {{13, 40 * B, 30 * B, 5 * B, 7}}, {"circle 7 968,724 r5"}},
    {"a dot gets no copy", {{8, 40 * B, 30 * B}}, {}},
    {"a marker is one dot", {{18, 40 * B, 30 * B, 2, 3}}, {"dot 968,724"}},
    {"an XOR marker too", {{30, 221, 3}, {18, 40 * B, 30 * B, 2, 3}}, {"dot 968,724"}},
    {"an XOR line is not recorded and gets no copy", {{30, 221, 3}, {15, 0, 0, 30 * B, 30 * B, 0}}, {}},
    {"an XOR line recorded with mode 0x103 is copied",
     {{30, 221, 0x103}, {15, 0, 0, 30 * B, 30 * B, 0}},
     {line(928, 694, 958, 724)}},
    {"an unscaled window records nothing and copies nothing", {{30, 234, 1}, {15, 0, 0, 30, 30, 0}}, {}},
    {"a line off the plane is drawn as far as the box",
     {{15, -10 * B, 10 * B, 90 * B, 10 * B, 0}},
     {line(928 + 83, 704, 928, 704)}},
    {"a circle reaching out of the box is left out", {{13, 2 * B, 30 * B, 5 * B, 0}}, {}},
};

class BirdCopies : public ::testing::TestWithParam<CopyCase> {};

TEST_P(BirdCopies, DrawTheRecordedPrimitiveReduced) {
    const CopyCase& c = GetParam();
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, {}), 0);
    d.call(3);
    d.call(5);
    gdtest::BackEndCalls& log = gdtest::backend_calls(d.m);
    const gd::WindowState& w = d.data().win;
    for (const std::vector<int>& call : c.calls) {
        const uint16_t code = uint16_t(call.at(0));
        if (code != 30) log.geometry.clear();
        d.call_args(code, std::vector<int>(call.begin() + 1, call.end()));
    }
    // The primitive's own drawing lands in the drawing area, left of the box: the copies are the drawings
    // whose first point lies right of it.
    Strings copies;
    for (const std::string& g : log.geometry) {
        const size_t comma = g.find(',');
        const size_t start = g.rfind(' ', comma) + 1;
        if (std::stoi(g.substr(start, comma - start)) > w.origin_x + w.clip_x2) copies.push_back(g);
    }
    EXPECT_EQ(copies, c.copies) << c.what;
    EXPECT_EQ(d.data().bird_mode, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, BirdCopies, ::testing::ValuesIn(kCopies),
                         gdtest::CaseName());

TEST(BirdCopy, AMarkerIsOneDotAndItsCopyKeepsTheViewAndTheWindow) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, {}), 0);
    d.call(3);
    gd::Gd g = d.enter(gdtest::kRecordingDriver);
    // No entry sets a view of a test's choosing: written as the zoom code leaves it.
    g.d.view = gd::ViewState{3, 40, 30, 7, 8};  // zoomed in
    const gd::WindowState before = g.d.win;
    gdtest::backend_calls(d.m).geometry.clear();
    gd::dl_record_marker(g, 40 * B, 30 * B, 2, 3);
    ASSERT_NE(g.d.dl.record_flag, 0);
    gd::dl_bird_marker(g, 40 * B, 30 * B, 2, 3);
    EXPECT_EQ(gdtest::backend_calls(d.m).geometry, Strings{"dot 968,724"});
    const gd::ViewState& v = g.d.view;
    EXPECT_EQ((std::vector<int>{v.current_shift, v.pan_x, v.pan_y, v.ref_x, v.ref_y}),
              (std::vector<int>{3, 40, 30, 7, 8}));
    EXPECT_EQ(g.d.win.origin_x, before.origin_x);
    EXPECT_EQ(g.d.win.origin_y, before.origin_y);
    EXPECT_EQ(g.d.win.write_mode, before.write_mode);
    EXPECT_EQ(g.d.win.colour, before.colour);
    EXPECT_EQ(g.d.bird_mode, 0);
    // Not recorded (the list off): no copy.
    g.d.dl.record_flag = 0;
    gdtest::backend_calls(d.m).geometry.clear();
    gd::dl_bird_marker(g, 40 * B, 30 * B, 2, 3);
    EXPECT_TRUE(gdtest::backend_calls(d.m).geometry.empty());
}

// What was drawn at the box (928, 694)-(1011, 756) of the default layout, the store gauge along the foot
// of the screen left out.
std::vector<gdtest::DrawnShape> at_box(gdtest::DriverUnderTest& d) {
    std::vector<gdtest::DrawnShape> out;
    for (const gdtest::DrawnShape& s : gdtest::backend_calls(d.m).shapes)
        if (s.x1 >= 928 && s.y1 >= 694 && s.y2 <= 756) out.push_back(s);
    return out;
}

TEST(BirdWindowDraw, ClearsAndOutlinesTheBoxAndLeavesWriteModeAndColour) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, {}), 0);
    d.call(3);
    d.set(221, 2);
    d.set(222, 5);
    gdtest::BackEndCalls& log = gdtest::backend_calls(d.m);
    log.calls.clear();
    log.shapes.clear();
    d.escape({27});  // the list cleared
    using S = gdtest::DrawnShape;
    EXPECT_EQ(at_box(d),
              (std::vector<S>{{S::filled, 928, 694, 1011, 756, 4, 0}, {S::outline, 928, 694, 1011, 756, 4, 7}}));
    EXPECT_EQ(d.get(221), 2);
    EXPECT_EQ(d.get(222), 5);

    gdtest::DriverUnderTest off(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(off, {.params = {{242, 0}}}), 0);
    gd::Gd g = off.enter(gdtest::kRecordingDriver);
    gdtest::backend_calls(off.m).calls.clear();
    gd::bird_window_draw(g);
    EXPECT_TRUE(gdtest::backend_calls(off.m).calls.empty()) << "nothing while the list is off";
}

// The view mark on the default layout (W = 917, H = 687, dc = 5, box at (928, 694), divisor 11).
struct MarkCase {
    const char* what;
    gd::ViewState view;
    std::vector<gdtest::DrawnShape> drawn;
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.what; }

using S = gdtest::DrawnShape;
const MarkCase kMarks[] = {
    {"zoom all: no mark", {5, 0, 0, 0, 0}, {}},
    {"one level in, centred (pan 510, 342)", {4, 510, 342, 0, 0}, {{S::filled, 951, 709, 992, 740, 3, 7}}},
    {"level 0 at the corner", {0, 0, 0, 0, 0}, {{S::filled, 928, 694, 930, 695, 3, 7}}},
    {"level 0 at the far corner", {0, 896 << 5, 666 << 5, 0, 0}, {{S::filled, 1009, 754, 1011, 756, 3, 7}}},
};

class ViewMark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ViewMark, IsTheViewInTheBoxInXor) {
    const MarkCase& c = GetParam();
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, {}), 0);
    d.call(3);
    d.set(221, 2);
    d.set(222, 5);
    gd::Gd g = d.enter(gdtest::kRecordingDriver);
    g.d.view = c.view;
    gdtest::backend_calls(d.m).shapes.clear();
    gd::bird_view_frame(g);
    EXPECT_EQ(gdtest::backend_calls(d.m).shapes, c.drawn) << c.what;
    EXPECT_EQ(d.get(221), 2) << c.what;
    EXPECT_EQ(d.get(222), 5) << c.what;
    EXPECT_EQ(g.d.bird_mode, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, ViewMark, ::testing::ValuesIn(kMarks),
                         gdtest::CaseName());

TEST(ViewMark, TakesTheCursorColour) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, {}), 0);
    d.set(1150, 12);
    gd::Gd g = d.enter(gdtest::kRecordingDriver);
    g.d.view = gd::ViewState{4, 510, 342, 0, 0};
    gdtest::backend_calls(d.m).shapes.clear();
    gd::bird_view_frame(g);
    ASSERT_EQ(gdtest::backend_calls(d.m).shapes.size(), 1u);
    EXPECT_EQ(gdtest::backend_calls(d.m).shapes[0].colour, 12);
}

TEST(ViewMark, ClearingTheListKeepsTheMarkOfAViewThatStays) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, {}), 0);
    d.call(3);
    d.data().view = gd::ViewState{4, 510, 342, 0, 0};
    gdtest::backend_calls(d.m).shapes.clear();
    d.escape({27});  // the view stays: the cleared box shows its mark again
    EXPECT_EQ(at_box(d), (std::vector<S>{{S::filled, 928, 694, 1011, 756, 4, 0},
                                         {S::outline, 928, 694, 1011, 756, 4, 7},
                                         {S::filled, 951, 709, 992, 740, 3, 7}}));
    gdtest::backend_calls(d.m).shapes.clear();
    d.call(6);  // the list cleared and the view back at zoom all: a box without a mark
    EXPECT_EQ(at_box(d),
              (std::vector<S>{{S::filled, 928, 694, 1011, 756, 4, 0}, {S::outline, 928, 694, 1011, 756, 4, 7}}));
    EXPECT_EQ(d.data().view.current_shift, 5);
}

TEST(BirdMode, TogglesAndSwitchesOff) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    d.activate();
    gd::Gd g = d.enter(gdtest::kRecordingDriver);
    EXPECT_EQ(g.d.bird_mode, 0);
    gd::bird_mode_toggle(g);
    EXPECT_EQ(g.d.bird_mode, 0xFFFF);
    gd::bird_mode_toggle(g);
    EXPECT_EQ(g.d.bird_mode, 0);
    gd::bird_mode_toggle(g);
    gd::bird_mode_off(g);
    EXPECT_EQ(g.d.bird_mode, 0);
    gd::bird_mode_off(g);
    EXPECT_EQ(g.d.bird_mode, 0);
}

}  // namespace
