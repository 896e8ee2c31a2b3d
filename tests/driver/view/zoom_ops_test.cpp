// Zoom all, in and out through Quarn's hotkeys (API code 70, DI = 7), zoom to a window (API code 61) and
// refresh (API code 60) on the simulated ARTIST-10, the view read back through parameters 238-241.
#include <gtest/gtest.h>

#include <vector>

#include "driver/display_list/grid_mask.h"
#include "driver/view/zoom_ops.h"
#include "tests/case_name.h"
#include "tests/driver/view_fixture.h"

namespace {

using gdtest::PrintTo;

using gdtest::ViewUnderTest;
using Rect = ViewUnderTest::Rect;

constexpr int kHotZoomAll = 0, kHotZoomIn = 2, kHotZoomOut = 3, kHotRefresh = 6;
constexpr Rect kWholePlane{0, 0, 29344, 21984};

TEST(ZoomByHotkey, ZoomInFromZoomAllKeepsTheCentreWithTheAreaOfTheExample) {
    ViewUnderTest v;
    v.area(1023, 700);  // zoom range 4
    ASSERT_EQ(v.d.get(247), 4);
    v.drawing_mode();
    EXPECT_EQ(v.hotkey(kHotZoomIn).ax, 0);
    EXPECT_EQ(v.shift(), 3);
    EXPECT_EQ(v.pan_x(), 510) << "corner 255, shifted by 1";
    EXPECT_EQ(v.pan_y(), 350);
    const Rect r = v.view();
    EXPECT_EQ(r, (Rect{4080, 2800, 4080 + 8184, 2800 + 5600}));
    EXPECT_NEAR((r.x1 + r.x2) / 2, 1023 * 16 / 2, 16) << "the drawing's centre stays in the centre";
}

struct StepsCase {
    const char* name;
    std::vector<int> slots;
    int shift;
    Rect view;
};

const StepsCase kSteps[] = {
    {"zoom in", {kHotZoomIn}, 4, {7328, 5472, 22000, 16464}},
    {"zoom in twice", {kHotZoomIn, kHotZoomIn}, 3, {10976, 8192, 18312, 13688}},
    {"in twice and out again: back where one step was",
     {kHotZoomIn, kHotZoomIn, kHotZoomOut},
     4,
     {7328, 5472, 22000, 16464}},
    {"out to the zoom range is zoom all", {kHotZoomIn, kHotZoomOut}, 5, kWholePlane},
    {"zoom out at zoom all does nothing", {kHotZoomOut}, 5, kWholePlane},
    {"zoom all", {kHotZoomIn, kHotZoomIn, kHotZoomAll}, 5, kWholePlane},
    {"refresh keeps the view", {kHotZoomIn, kHotRefresh}, 4, {7328, 5472, 22000, 16464}},
    {"zoom in stops at the closest level",
     {kHotZoomIn, kHotZoomIn, kHotZoomIn, kHotZoomIn, kHotZoomIn, kHotZoomIn, kHotZoomIn},
     0,
     {}},
};

class ZoomSteps : public ::testing::TestWithParam<StepsCase> {};

TEST_P(ZoomSteps, EachHotkeyChangesTheViewByItsStep) {
    const StepsCase& c = GetParam();
    ViewUnderTest v;
    v.drawing_mode();
    for (int slot : c.slots) EXPECT_EQ(v.hotkey(slot).ax, 0) << c.name << ": the key is the driver's";
    EXPECT_EQ(v.shift(), c.shift) << c.name;
    EXPECT_GE(v.pan_x(), 0);
    EXPECT_GE(v.pan_y(), 0);
    if (c.view != Rect{}) {
        EXPECT_EQ(v.view(), c.view) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Hotkeys, ZoomSteps, ::testing::ValuesIn(kSteps), gdtest::CaseName());

TEST(ZoomByHotkey, AtTheClosestLevelAFurtherZoomInLeavesTheViewAndTheScreenAlone) {
    ViewUnderTest v;
    v.drawing_mode();
    for (int i = 0; i < 5; ++i) v.hotkey(kHotZoomIn);
    ASSERT_EQ(v.shift(), 0);
    const Rect before = v.view();
    v.paint(10, 10, 20, 20, 5);
    v.hotkey(kHotZoomIn);
    EXPECT_EQ(v.view(), before);
    EXPECT_EQ(v.at(15, 15), 5) << "no redraw";
}

TEST(ZoomByHotkey, EveryViewChangeClearsTheDrawingAreaAndLeavesTheRestOfTheScreen) {
    ViewUnderTest v;
    v.drawing_mode();
    v.paint(100, 100, 110, 110, 5);
    const std::vector<uint16_t> before = v.screen();
    v.hotkey(kHotZoomIn);
    EXPECT_EQ(v.at(105, 105), 0) << "the area cleared to colour 0 (the list is empty)";
    const std::vector<uint16_t> after = v.screen();
    const gd::PanelRecord& area = v.panel(gd::kDrawingAreaPanel);
    const gd::BirdWindow& bird = v.d.data().bird;
    size_t outside = 0, marked = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        const int x = int(i % 1024), y = int(i / 1024);
        if (x >= area.x1 && x <= area.x2 && y >= area.y1 && y <= area.y2) continue;
        const bool in_bird = x >= bird.x && x <= bird.x + bird.width && y >= bird.y && y <= bird.y + bird.height;
        if (after[i] != before[i]) ++(in_bird ? marked : outside);
    }
    EXPECT_EQ(outside, 0u) << "only the drawing area and its frame are drawn, and the view's mark";
    EXPECT_GT(marked, 0u) << "the view's mark in the bird's-eye box";
    for (int x = area.x1; x <= area.x2; x += 37)
        EXPECT_EQ(v.board.shown_index(x, area.y1), before[size_t(area.y1) * 1024 + size_t(x)]) << "frame at " << x;
}

TEST(DeferredActions, WithRunNowOffAHotkeyWaitsUntilQuarnWritesOneToParameter230) {
    ViewUnderTest v;
    v.drawing_mode();
    v.d.set(230, 0);
    EXPECT_EQ(v.hotkey(kHotZoomIn).ax, 0);
    EXPECT_EQ(v.d.get(229), 1) << "pending";
    EXPECT_EQ(v.view(), kWholePlane) << "not run yet";
    v.d.set(230, 1);
    EXPECT_EQ(v.shift(), 4) << "run when Quarn allowed it";
    EXPECT_EQ(v.d.get(229), 0);
    EXPECT_EQ(v.d.get(230), 0) << "the next action waits again";
    v.hotkey(kHotZoomIn);
    EXPECT_EQ(v.d.get(229), 1);
    EXPECT_EQ(v.shift(), 4);
}

// API code 105 writes parameter 230 like API code 30 while the driver is active; while it is not, it only
// stores the value and runs no pending action.
TEST(DeferredActions, TheOverlayParameterCodeRunsAPendingActionOnlyWhileActive) {
    for (const bool active : {true, false}) {
        ViewUnderTest v;
        v.drawing_mode();
        v.d.set(230, 0);
        v.hotkey(kHotZoomIn);
        ASSERT_EQ(v.d.get(229), 1) << "pending";
        if (!active) v.d.call(1);
        v.d.call_args(105, {230, 1});
        EXPECT_EQ(v.shift(), active ? 4 : 5) << (active ? "run" : "inactive: not run");
        EXPECT_EQ(v.d.data().p.pending_action, active ? 0 : 1);
        EXPECT_EQ(v.d.data().p.actions_may_run, active ? 0 : 1) << "inactive: the value stored";
    }
}

TEST(DeferredActions, TheActionRunnerPutsColourWriteModeAndCursorTypeBack) {
    ViewUnderTest v;
    v.drawing_mode();
    v.d.set(221, 2);
    v.d.set(222, 6);
    v.d.set(223, 1);
    v.hotkey(kHotZoomIn);
    EXPECT_EQ(v.d.get(221), 2);
    EXPECT_EQ(v.d.get(222), 6);
    EXPECT_EQ(v.d.get(223), 1);
}

struct WindowCase {
    const char* name;
    int x1, y1, x2, y2;  // list units, as Quarn passes them
    int shift;
    Rect view;
};

// W x H = 917 x 687 at zoom range 5: a list coordinate >> 5 is an overview pixel.
const WindowCase kWindows[] = {
    {"fits at level 1: level 0 although it does not fit there", 3200, 3200, 4800, 3840, 0, {3200, 3200, 4117, 3887}},
    {"centred in the view of its level", 3200, 3200, 6400, 4800, 2, {2976, 2656, 6644, 5404}},
    {"corners out of order: the same window", 6400, 4800, 3200, 3200, 2, {2976, 2656, 6644, 5404}},
    {"larger than the whole area: zoom all", 0, 0, 30000, 1000, 5, kWholePlane},
    {"left of and above the plane: the pan stays 0", -6400, -6400, -3200, -4800, 2, {0, 0, 3668, 2748}},
    {"past the right and bottom edges: the view stops at them",
     30000,
     20000,
     32000,
     21600,
     2,
     {25696, 19264, 29364, 22012}},
    {"a point", 3200, 3200, 3200, 3200, 0, {2752, 2880, 3669, 3567}},
};

class ZoomToWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ZoomToWindow, ApiCode61ChoosesTheLevelAndTheCorner) {
    const WindowCase& c = GetParam();
    ViewUnderTest v;
    EXPECT_EQ(v.zoom_to(c.x1, c.y1, c.x2, c.y2).ax, 0xFFFF) << c.name;
    EXPECT_EQ(v.shift(), c.shift) << c.name;
    EXPECT_EQ(v.view(), c.view) << c.name;
    EXPECT_GE(v.pan_x(), 0);
    EXPECT_GE(v.pan_y(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, ZoomToWindow, ::testing::ValuesIn(kWindows), gdtest::CaseName());

TEST(ZoomToWindow, FromAZoomedViewTheLevelIsSearchedFromZoomAll) {
    ViewUnderTest v;
    v.zoom_to(3200, 3200, 4800, 3840);
    ASSERT_EQ(v.shift(), 0);
    v.zoom_to(3200, 3200, 6400, 4800);
    EXPECT_EQ(v.shift(), 2);
    EXPECT_EQ(v.view(), (Rect{2976, 2656, 6644, 5404}));
}

TEST(ViewEntries, WithTheListOffApiCodes60And61LeaveAxAsTheFarEntryPassedIt) {
    ViewUnderTest v;
    v.d.set(242, 0);
    EXPECT_EQ(v.zoom_to(3200, 3200, 6400, 4800).ax, 2 * 61);
    EXPECT_EQ(v.d.call(60).ax, 2 * 60);
    EXPECT_EQ(v.shift(), 5);
}

TEST(ViewEntries, ApiCode60RedrawsTheSameView) {
    ViewUnderTest v;
    v.zoom_to(3200, 3200, 6400, 4800);
    const Rect before = v.view();
    v.paint(50, 50, 60, 60, 5);
    EXPECT_EQ(v.d.call(60).ax, 0xFFFF);
    EXPECT_EQ(v.view(), before);
    EXPECT_EQ(v.at(55, 55), 0) << "cleared and regenerated";
}

TEST(ViewEntries, AViewLeftOutOfRangeComesBackIntoIt) {
    ViewUnderTest v;
    v.drawing_mode();
    v.hotkey(kHotZoomIn);
    v.d.set(247, 2);  // Quarn narrows the zoom range below the current shift
    v.hotkey(kHotZoomIn);
    EXPECT_LE(v.shift(), 2);
    EXPECT_GE(v.pan_x(), 0);
    v.hotkey(kHotZoomAll);
    EXPECT_EQ(v.shift(), 2);
    EXPECT_EQ(v.pan_x(), 0);
}

}  // namespace

namespace {

TEST(ViewMaskOfRect, ARectangleOfTheViewBecomesTheMaskOfItsListRectangle) {
    ViewUnderTest v;
    v.drawing_mode();
    v.hotkey(2);  // pan (458, 342) at shift 4
    gd::Gd g = v.d.enter();
    gd::view_mask_of_rect(g, 10, 10, 0, 0);
    const uint16_t cw = g.d.dl.cell_width, ch = g.d.dl.cell_height;
    EXPECT_EQ(g.d.dl.view_mask, gd::grid_mask_of(7328, 5472, 7488, 5632, cw, ch));
    EXPECT_EQ(g.d.dl.view_mask, 0x0606) << "columns 1 and 2, rows 1 and 2";
    gd::view_mask_of_rect(g, 100, 100, -1000, -1000);
    EXPECT_EQ(g.d.dl.view_mask, gd::grid_mask_of(0, 0, 0, 0, cw, ch)) << "left of and above the plane: 0";
}

}  // namespace

namespace {

// The store gauge's three rows as the screen shows them, over the width of its scale.
std::vector<uint16_t> gauge_rows(ViewUnderTest& v) {
    std::vector<uint16_t> out;
    for (int y = 765; y <= 767; ++y)
        for (int x = 0; x <= 520; ++x) out.push_back(v.board.shown_index(x, y));
    return out;
}

// API code 5 with a checkpoint goes back to the whole plane: the view rectangle says so again, and the store
// gauge shows the store cut back to the checkpoint, its dots beyond it gone.
TEST(ZoomOps, TheRevertToTheCheckpointLeavesTheViewRectangleAndTheGaugeOfTheWholePlane) {
    ViewUnderTest one_page;
    one_page.d.set(305, 0);  // the checkpoint stores the (empty) open page: page 1's dot at x = 0
    ViewUnderTest v;
    v.drawing_mode();
    v.d.set(305, 0);
    for (int i = 0; i < 35 * 101; ++i) {
        const int x = 100 + (i % 280) * 100, y = 100 + (i / 280) * 1500;
        v.d.call_args(15, {x, y, x + 60, y + 900, 0});
    }
    ASSERT_GE(v.d.data().dl.stored_pages, 33) << "dots at x = 0, 1 and 2";
    ASSERT_NE(gauge_rows(v), gauge_rows(one_page));
    v.hotkey(kHotZoomIn);
    ASSERT_NE(v.view(), kWholePlane);
    v.d.call(5);
    EXPECT_EQ(v.view(), kWholePlane);
    EXPECT_EQ(gauge_rows(v), gauge_rows(one_page));
}

}  // namespace
