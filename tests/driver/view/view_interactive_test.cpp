// The view operations that read the pointer while they run: zoom window, the pans, dynamic mode and
// autopan, driven through hotkeys (API code 70) with pointer events queued in the Quarn stand-in, on the
// simulated ARTIST-10. Default area 917 x 687, zoom range 5.
#include <gtest/gtest.h>

#include <vector>

#include "driver/view/view_interactive.h"
#include "host/quarn_callback.h"
#include "tests/case_name.h"
#include "tests/driver/view_fixture.h"

namespace {

using gdtest::PrintTo;

using gdtest::ViewUnderTest;
using host::QuarnCallback;
using Rect = ViewUnderTest::Rect;

constexpr uint16_t kMove = QuarnCallback::kMove, kSelect = QuarnCallback::kSelect, kAbort = QuarnCallback::kAbort,
                   kButton = QuarnCallback::kFourth;  // the digitizer menu button, parameter 1041 = 4
constexpr int kHotZoomWindow = 1, kHotZoomIn = 2, kHotDynamic = 8, kHotPanWindow = 9, kHotPanToPointer = 10;
constexpr Rect kWholePlane{0, 0, 29344, 21984};
constexpr Rect kZoomedIn{7328, 5472, 22000, 16464};  // one zoom in from zoom all: pan (458, 342)

struct Ev {
    uint16_t code;
    int x, y;  // drawing-area pixels
};

void queue(ViewUnderTest& v, const std::vector<Ev>& events) {
    for (const Ev& e : events) v.queue_area(e.code, e.x, e.y);
}

// A band dragged from one corner to the other: the first corner sampled and selected, the pointer moved,
// the second corner sampled and selected.
std::vector<Ev> band(int x1, int y1, int x2, int y2) {
    return {{kMove, x1, y1}, {kSelect, x1, y1}, {kMove, (x1 + x2) / 2, (y1 + y2) / 2},
            {kMove, x2, y2}, {kMove, x2, y2},   {kSelect, x2, y2}};
}

struct BandCase {
    const char* name;
    bool zoomed_first;
    std::vector<Ev> events;
    int shift;
    Rect view;
};

const BandCase kBands[] = {
    {"a band at zoom all: its level and corner as for API code 61",
     false,
     band(100, 100, 200, 150),
     2,
     {2976, 2656, 6644, 5404}},
    {"a band inside the view at zoom all zooms in at least one level",
     false,
     band(0, 0, 600, 300),
     4,
     {0, 0, 14672, 10992}},
    {"a band across the whole area: zoom all", false, band(0, 0, 917, 100), 5, kWholePlane},
    {"abort before the first corner: nothing", false, {{kMove, 100, 100}, {kAbort, 100, 100}}, 5, kWholePlane},
    {"abort while the band is shown: a new first corner",
     false,
     [] {
         // The abort's release wait takes one more move before the new first corner.
         std::vector<Ev> e{
             {kMove, 100, 100}, {kSelect, 100, 100}, {kMove, 150, 150}, {kAbort, 150, 150}, {kMove, 150, 150}};
         for (const Ev& x : band(300, 300, 400, 350)) e.push_back(x);
         return e;
     }(),
     2,
     {9376, 9056, 13044, 11804}},
    {"a band on a zoomed view: its corners taken through the pan",
     true,
     band(0, 0, 200, 100),
     2,
     {7104, 4928, 10772, 7676}},
};

class ZoomWindow : public ::testing::TestWithParam<BandCase> {};

TEST_P(ZoomWindow, TheDraggedBandChoosesLevelAndCorner) {
    const BandCase& c = GetParam();
    ViewUnderTest v;
    v.drawing_mode();
    if (c.zoomed_first) v.hotkey(kHotZoomIn);
    queue(v, c.events);
    EXPECT_EQ(v.hotkey(kHotZoomWindow).ax, 0) << c.name;
    EXPECT_EQ(v.cb().pointer_events_queued(), 0u) << c.name;
    EXPECT_EQ(v.shift(), c.shift) << c.name;
    EXPECT_EQ(v.view(), c.view) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Bands, ZoomWindow, ::testing::ValuesIn(kBands), gdtest::CaseName());

TEST(ZoomWindow, TheBandIsDrawnInXorAndGoneWhenTheZoomIsAbandoned) {
    ViewUnderTest v;
    v.drawing_mode();
    const std::vector<uint16_t> before = v.screen();
    const uint16_t mode = v.d.get(221);
    // The band shown from (100, 100) to (200, 150) and (250, 180), abandoned, then the zoom abandoned.
    queue(v, {{kMove, 100, 100},
              {kSelect, 100, 100},
              {kMove, 200, 150},
              {kMove, 250, 180},
              {kMove, 250, 180},
              {kAbort, 250, 180},
              {kMove, 250, 180},
              {kMove, 250, 180},
              {kAbort, 250, 180}});
    v.record_commands();
    v.hotkey(kHotZoomWindow);
    EXPECT_EQ(v.commands_named("ARCT"), 4u) << "two bands, each drawn and drawn again";
    EXPECT_EQ(v.screen(), before);
    EXPECT_EQ(v.d.get(221), mode) << "the action runner put the write mode back";
}

TEST(PanToPointer, TheViewIsCentredOnTheLastPointerPositionInTheArea) {
    ViewUnderTest v({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x046A});
    v.drawing_mode();
    v.hotkey(kHotZoomIn);
    const ViewUnderTest::HostPos p = v.host_of_area(300, 200);
    v.input(3, 0, kMove, p.x, p.y);
    EXPECT_EQ(v.hotkey(kHotPanToPointer).ax, 0);
    EXPECT_EQ(v.shift(), 4);
    EXPECT_EQ(v.view(), (Rect{4800, 3168, 19472, 14160}));
    v.hotkey(0);  // zoom all
    v.paint(10, 10, 20, 20, 5);
    v.hotkey(kHotPanToPointer);
    EXPECT_EQ(v.at(15, 15), 5) << "at zoom all a pan does nothing";
}

TEST(PanCursor, AClickedPointBecomesTheCentreAndAnAbortChangesNothing) {
    ViewUnderTest v;
    v.drawing_mode();
    v.hotkey(kHotZoomIn);
    queue(v, {{kMove, 10, 10}, {kAbort, 10, 10}});
    gd::Gd g = v.d.enter();
    gd::pan_cursor(g);
    EXPECT_EQ(v.view(), kZoomedIn);
    queue(v, {{kMove, 10, 10}, {kMove, 300, 200}, {kMove, 300, 200}, {kSelect, 300, 200}});
    gd::pan_cursor(g);
    EXPECT_EQ(v.view(), (Rect{4800, 3168, 19472, 14160}));
}

TEST(PanWindow, TheFrameDraggedToTheFarRightStopsAtTheEdge) {
    ViewUnderTest v;
    v.drawing_mode();
    v.hotkey(kHotZoomIn);
    // The frame is 458 x 343 overview pixels; the whole pointer range moves its corner over 0..459, 0..344.
    const gd::HostLink& h = v.d.data().host;
    const uint16_t top = uint16_t(h.y_range), right = 32767;
    v.cb().queue_pointer({kMove, 1000, 1000});
    v.cb().queue_pointer({kMove, right, top});
    v.cb().queue_pointer({kMove, right, top});
    v.cb().queue_pointer({kSelect, right, top});
    EXPECT_EQ(v.hotkey(kHotPanWindow).ax, 0);
    EXPECT_EQ(v.pan_x(), 459 << 1);
    EXPECT_EQ(v.pan_y(), 0);
    EXPECT_EQ(v.view(), (Rect{14688, 0, 29360, 10992}));
    EXPECT_NEAR(v.d.data().view.ref_x, h.area_width * 459 / 917, 1) << "the corner in host units again";
}

TEST(PanWindow, AnAbortLeavesTheView) {
    ViewUnderTest v;
    v.drawing_mode();
    v.hotkey(kHotZoomIn);
    queue(v, {{kMove, 10, 10}, {kMove, 50, 50}, {kMove, 50, 50}, {kAbort, 50, 50}});
    v.hotkey(kHotPanWindow);
    EXPECT_EQ(v.view(), kZoomedIn);
}

struct DynamicCase {
    const char* name;
    std::vector<Ev> events;
    int shift;
    Rect view;
};

const DynamicCase kDynamic[] = {
    {"the view follows the pointer and a select leaves it",
     {{kMove, 300, 200}, {kSelect, 300, 200}},
     4,
     {2272, 928, 16944, 11920}},
    {"moves elsewhere move the view again",
     {{kMove, 100, 100}, {kMove, 100, 100}, {kMove, 300, 200}, {kMove, 300, 200}, {kSelect, 300, 200}},
     4,
     {2272, 928, 16944, 11920}},
    {"an abort zooms out, at zoom all dynamic mode ends", {{kMove, 300, 200}, {kAbort, 300, 200}}, 5, kWholePlane},
    {"the menu button zooms in",
     {{kMove, 300, 200}, {kButton, 300, 200}, {kMove, 300, 200}, {kSelect, 300, 200}},
     3,
     {5952, 3680, 13288, 9176}},
};

class DynamicMode : public ::testing::TestWithParam<DynamicCase> {};

TEST_P(DynamicMode, ThePointerIsAPositionOnTheWholeDrawing) {
    const DynamicCase& c = GetParam();
    ViewUnderTest v;
    v.drawing_mode();
    queue(v, c.events);
    EXPECT_EQ(v.hotkey(kHotDynamic).ax, 0) << c.name;
    EXPECT_EQ(v.cb().pointer_events_queued(), 0u) << c.name;
    EXPECT_EQ(v.shift(), c.shift) << c.name;
    EXPECT_EQ(v.view(), c.view) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Events, DynamicMode, ::testing::ValuesIn(kDynamic), gdtest::CaseName());

// AUTOPAN on, one zoom in, drawing mode; the pointer then reported on the screen's frame.
struct AutopanUnderTest : ViewUnderTest {
    AutopanUnderTest() {
        d.set(254, 0xFFFF);
        drawing_mode();
    }
    const gd::PanelRecord& frame() { return panel(gd::kFramePanel); }
    // The pointer reported on the frame's left (or right) border, kept there for `steps` reads of the
    // autopan, then back inside.
    void autopan(bool right, int steps) {
        const int x = right ? frame().ix2 + 1 : frame().ix1 - 1, y = 300;
        for (int i = 0; i < steps; ++i) queue_screen(kMove, x, y);
        queue_screen(kMove, 500, 300);
        notify_screen(kMove, x, y);
    }
};

TEST(Autopan, EachStepMovesTheView32PixelsTowardsThePointersSide) {
    AutopanUnderTest v;
    ASSERT_GT(v.frame().ix1, 0) << "the frame has a border to point at";
    v.hotkey(kHotZoomIn);
    v.autopan(false, 2);
    EXPECT_EQ(v.pan_x(), 458 - 2 * 32);
    EXPECT_EQ(v.pan_y(), 342);
    EXPECT_EQ(v.d.get(254), 1) << "AUTOPAN stays on";
    v.d.set(254, 0xFFFF);
    v.autopan(true, 1);
    EXPECT_EQ(v.pan_x(), 458 - 32);
}

TEST(Autopan, AtTheLeftEdgeNothingIsRedrawnAtTheRightEdgeTheSameViewIsRedrawn) {
    AutopanUnderTest v;
    v.zoom_to(0, 3200, 3200, 4800);  // level 2 at the plane's left edge
    ASSERT_EQ(v.pan_x(), 0);
    v.paint(10, 10, 20, 20, 5);
    v.autopan(false, 3);
    EXPECT_EQ(v.pan_x(), 0);
    EXPECT_EQ(v.at(15, 15), 5) << "no redraw";

    v.zoom_to(30000, 3200, 32000, 4800);
    const Rect edge = v.view();
    v.paint(10, 10, 20, 20, 5);
    v.d.set(254, 0xFFFF);
    v.autopan(true, 2);
    EXPECT_EQ(v.view(), edge) << "the view stops at the plane's edge";
    EXPECT_EQ(v.at(15, 15), 0) << "but it is cleared and regenerated";
}

TEST(Autopan, NothingAtZoomAllOrWithAutopanOff) {
    AutopanUnderTest v;
    v.paint(10, 10, 20, 20, 5);
    v.notify_screen(kMove, v.frame().ix1 - 1, 300);
    EXPECT_EQ(v.at(15, 15), 5);
    v.hotkey(kHotZoomIn);
    v.d.set(254, 0);
    v.notify_screen(kMove, v.frame().ix1 - 1, 300);
    EXPECT_EQ(v.pan_x(), 458);
}

TEST(UnscaledPixelRead, ReadingAPixelWhileZoomedInReturnsToZoomAllFirst) {
    ViewUnderTest v;
    v.drawing_mode();
    v.hotkey(kHotZoomIn);
    v.d.set(234, 1);
    pc::Regs r = v.d.quarn.fresh_regs();
    r.bx = 10;
    r.cx = 10;
    v.d.call(24, r);
    EXPECT_EQ(v.view(), kWholePlane);
    EXPECT_EQ(v.d.get(234), 1) << "the window stays unscaled";
}

TEST(NoPointer, EveryPointerLoopEndsWhenQuarnReportsNoPointer) {
    ViewUnderTest v;
    v.drawing_mode();
    v.hotkey(kHotZoomIn);
    v.cb().set_pointer_present(false);
    for (int slot : {kHotZoomWindow, kHotPanWindow, kHotDynamic}) {
        EXPECT_EQ(v.hotkey(slot).ax, 0) << slot;
        EXPECT_EQ(v.view(), kZoomedIn) << slot;
    }
    v.d.set(254, 0xFFFF);
    v.notify_screen(kMove, v.panel(gd::kFramePanel).ix1 - 1, 300);
    EXPECT_EQ(v.view(), kZoomedIn) << "autopan";
}

TEST(NoPointer, WithoutACallbackTheAutopanEndsAtOnce) {
    ViewUnderTest v({}, false);
    v.zoom_to(3200, 3200, 6400, 4800);
    const Rect zoomed = v.view();
    v.d.set(254, 0xFFFF);
    v.drawing_mode();
    // Without the host's ranges every pointer position is screen pixel (0, 0), on the frame.
    v.input(3, 0, kMove, 0, 0);
    EXPECT_EQ(v.view(), zoomed);
}

}  // namespace
