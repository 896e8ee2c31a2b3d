// The view ring and the view mark end to end on the simulated ARTIST-10, with the US states map drawn by
// Quarn's calls: a zoom to a window (API code 61) marks the part shown in the bird's-eye box and is stored
// in the ring; the hotkeys of PREVIOUS and NEXT step through the ring, redrawing the drawing area from the
// list and moving the mark; a zoom-all slot and a saved view above the zoom range leave no mark.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "driver/core/routine_calls.h"
#include "driver/core/routine_id.h"
#include "pc/picture/image.h"
#include "tests/driver/acrtc/artist10_session.h"
#include "tests/driver/view_fixture.h"

namespace {

using gdtest::ViewUnderTest;

constexpr int kHotPrevious = 4, kHotNext = 5;
// The default layout's box: (928, 694), 83 x 62, divisor 11; zoom range 5 on a 917 x 687 area.
constexpr int kBoxX = 928, kBoxY = 694, kBoxW = 83, kBoxH = 62, kDivisor = 11, kRange = 5;

struct MapSession : ViewUnderTest {
    // With `views`, DRVCFG.BIN holds them in the ring's first slots and the driver is started again with it.
    explicit MapSession(const std::vector<gd::ViewRecord>& views = {}) {
        if (!views.empty()) {
            gd::DrvCfgRecord cfg = gd::default_drv_cfg();
            for (size_t i = 0; i < views.size(); ++i) cfg.views[i] = views[i];
            std::ofstream(d.pc().drive_c() / "DRVCFG.BIN", std::ios::binary)
                .write(reinterpret_cast<const char*>(&cfg), sizeof cfg);
            d.call(1);
            d.activate();
            d.call(2);
            d.call(3);
            d.call(5);
            d.quarn.register_callback();
        }
        drawing_mode();
        for (const gdtest::Step& c : gdtest::script_calls(std::string(GD_EXAMPLES_DIR) + "/us-states.pcs")) {
            d.call_args(c.code, c.args);
        }
        drawn = box();
    }

    // The box's pixels, row by row.
    std::vector<uint16_t> box() const {
        std::vector<uint16_t> out;
        for (int y = 0; y <= kBoxH; ++y)
            for (int x = 0; x <= kBoxW; ++x) out.push_back(board.shown_index(kBoxX + x, kBoxY + y));
        return out;
    }
    // The box as the map alone left it, with the current view's mark XORed in: the view's corner and far
    // corner in overview pixels, divided by the divisor.
    std::vector<uint16_t> box_with_mark() {
        const gd::ViewState& v = d.data().view;
        std::vector<uint16_t> out = drawn;
        if (v.current_shift == kRange) return out;
        const int k = kRange - v.current_shift;
        const int x1 = (v.pan_x >> k) / kDivisor, y1 = (v.pan_y >> k) / kDivisor;
        const int x2 = ((v.pan_x + 917) >> k) / kDivisor, y2 = ((v.pan_y + 687) >> k) / kDivisor;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) out[size_t(y * (kBoxW + 1) + x)] ^= 7;
        return out;
    }
    // Lit pixels of the drawing area: the list redrawn into it.
    size_t area_lit() {
        size_t n = 0;
        for (int y = 0; y <= 687; y += 3)
            for (int x = 0; x <= 917; ++x) n += at(x, y) != 0;
        return n;
    }
    // The screen, and the box magnified six times beside it, for a person to look at.
    void write_png(const std::string& name) {
        const pc::Image screen = board.frame();
        pc::write_png(std::string(GD_PICTURE_DIR) + "/" + name, screen);
        constexpr int kScale = 6;
        pc::Image box((kBoxW + 1) * kScale, (kBoxH + 1) * kScale);
        for (int y = 0; y < box.height; ++y)
            for (int x = 0; x < box.width; ++x)
                box.set_pixel(x, y, screen.pixel(kBoxX + x / kScale, kBoxY + y / kScale));
        pc::write_png(std::string(GD_PICTURE_DIR) + "/box_" + name, box);
    }
    uint16_t index() { return d.data().view_ring_index; }

    std::vector<uint16_t> drawn;  // the box after the map, at zoom all
};

TEST(ViewMarkOnTheMap, AZoomToAWindowMarksThePartShownAndStoresIt) {
    MapSession s;
    // Kansas and its neighbours: list (12000, 8000)-(15000, 10000).
    EXPECT_EQ(s.zoom_to(12000, 8000, 15000, 10000).ax, 0xFFFF);
    s.write_png("view_mark_zoomed.png");
    const gd::ViewState v = s.d.data().view;
    ASSERT_LT(v.current_shift, kRange) << "zoomed in";
    EXPECT_EQ(s.box(), s.box_with_mark()) << "the mark XORs the view's part of the box, the rest is the map";
    // The part shown holds the window asked for, and so does the mark.
    const ViewUnderTest::Rect r = s.view();
    EXPECT_LE(r.x1, 12000);
    EXPECT_LE(r.y1, 8000);
    EXPECT_GE(r.x2, 15000);
    EXPECT_GE(r.y2, 10000);
    const int k = kRange - v.current_shift;
    EXPECT_LE((v.pan_x >> k) / kDivisor, (12000 >> kRange) / kDivisor);
    EXPECT_GE(((v.pan_x + 917) >> k) / kDivisor, (15000 >> kRange) / kDivisor);
    EXPECT_LE((v.pan_y >> k) / kDivisor, (8000 >> kRange) / kDivisor);
    EXPECT_GE(((v.pan_y + 687) >> k) / kDivisor, (10000 >> kRange) / kDivisor);
    EXPECT_GT((v.pan_x >> k) / kDivisor, 0) << "a mark inside the box, clear of its edges";
    EXPECT_LT(((v.pan_y + 687) >> k) / kDivisor, kBoxH);
    EXPECT_GT(s.area_lit(), 300u) << "the zoomed part of the map drawn from the list";
    EXPECT_EQ(s.index(), 2) << "stored in the ring's next slot";
    EXPECT_EQ(uint16_t{s.d.data().cfg.views[2].level}, v.current_shift);
}

TEST(ViewMarkOnTheMap, PreviousAndNextStepThroughTheRingAndAZoomAllSlotHasNoMark) {
    MapSession s;
    gd::Gd g = s.d.enter();
    gd::call_action(g, gd::shared_routine(gd::ActionId::view_store));  // letter Y at zoom all: slot 2
    ASSERT_EQ(s.index(), 2);
    s.zoom_to(12000, 8000, 15000, 10000);  // slot 3
    const std::vector<uint16_t> zoomed = s.box();
    const gd::ViewState at_window = s.d.data().view;
    ASSERT_EQ(s.index(), 3);
    ASSERT_NE(zoomed, s.drawn);

    EXPECT_EQ(s.hotkey(kHotPrevious).ax, 0) << "the key is the driver's";
    EXPECT_EQ(s.index(), 2);
    EXPECT_EQ(s.d.data().view.current_shift, kRange) << "the zoom-all view stored first";
    EXPECT_EQ(s.box(), s.drawn) << "no mark: the box shows the map alone";
    s.write_png("view_ring_previous.png");

    EXPECT_EQ(s.hotkey(kHotNext).ax, 0);
    EXPECT_EQ(s.index(), 3);
    EXPECT_EQ(s.d.data().view.pan_x, at_window.pan_x);
    EXPECT_EQ(s.d.data().view.current_shift, at_window.current_shift);
    EXPECT_EQ(s.box(), zoomed) << "the zoomed view's mark again";
    EXPECT_GT(s.area_lit(), 300u);

    // On around the ring: slots 4 and 5 are built-in views (level 1, corner 0, 0), slot 0 again.
    s.hotkey(kHotNext);
    EXPECT_EQ(s.index(), 4);
    EXPECT_EQ(s.d.data().view.current_shift, 1);
    EXPECT_EQ(s.box(), s.box_with_mark()) << "the mark at the plane's top-left corner";
    s.write_png("view_ring_builtin_slot.png");
}

TEST(ViewMarkOnTheMap, SavedViewsAboveTheZoomRangeOrOffThePlaneShowInRange) {
    // Slot 2: level 7 (a larger zoom range's); slot 3: level 4 with a pan far beyond the plane; slot 4: zoom
    // all with a pan.
    MapSession s({{1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {7, 40, 40, 1, 1}, {4, 30000, 30000, 5, 5}, {5, 300, 200, 9, 9}});
    ASSERT_EQ(uint16_t{s.d.data().cfg.views[2].level}, 7) << "DRVCFG.BIN read";
    s.hotkey(kHotNext);
    EXPECT_EQ(s.d.data().view.current_shift, kRange) << "zoom all";
    EXPECT_EQ(s.box(), s.drawn) << "no mark";
    s.hotkey(kHotNext);
    const gd::ViewState& v = s.d.data().view;
    EXPECT_EQ(v.current_shift, 4);
    EXPECT_EQ(v.pan_x, (917 - (917 >> 1)) << 1) << "the view ends at the plane's right edge";
    EXPECT_EQ(v.pan_y, (687 - (687 >> 1)) << 1) << "and at its bottom";
    EXPECT_EQ(s.box(), s.box_with_mark()) << "the mark in the box's bottom-right corner";
    EXPECT_GT(s.area_lit(), 100u) << "the south-east of the map drawn";
    s.write_png("view_ring_clamped.png");
    s.hotkey(kHotNext);
    EXPECT_EQ(v.current_shift, kRange);
    EXPECT_EQ(v.pan_x, 0) << "zoom all has no pan";
    EXPECT_EQ(v.pan_y, 0);
    EXPECT_EQ(s.box(), s.drawn) << "NEXT to a zoom-all slot: the mark gone, none drawn";
}

}  // namespace
