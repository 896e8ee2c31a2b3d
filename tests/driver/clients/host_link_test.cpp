// The host callback link: API code 71, host_call, the scale factors between Quarn's pointer units, screen
// pixels and list units, and the frame-drag scale; with Quarn's callback answering from its queues.
#include <gtest/gtest.h>

#include <functional>

#include "driver/clients/host_link.h"
#include "pc/core/errors.h"
#include "tests/case_name.h"
#include "tests/driver/driver_fixture.h"

namespace {

using gdtest::PrintTo;

// A layout as the screen layout will leave it: the drawing area's inner rectangle (7, 44)-(926, 725),
// window 0 from there, and a list plane of 1020 x 750. The layout computes the rectangle and the window
// from the screen and the font, and no entry sets them to other sizes, so they are written here.
void lay_out(gdtest::DriverUnderTest& d) {
    gd::PanelRecord& area = d.data().panels[gd::kDrawingAreaPanel - 1];
    area.ix1 = 7;
    area.iy1 = 44;
    area.ix2 = 926;
    area.iy2 = 725;
    d.data().win.clip_x2 = 919;
    d.data().win.clip_y2 = 681;
    d.set(200, 1020);
    d.set(201, 750);
}

void register_with_ranges(gdtest::DriverUnderTest& d, uint16_t x_range, uint16_t y_range) {
    d.quarn.callback().set_param(6, x_range);
    d.quarn.callback().set_param(7, y_range);
    d.quarn.register_callback();
}

TEST(HostCallback, RegistrationReadsQuarnsEventCodesAndRangesAndTellsItTheDriverTakesOver) {
    gdtest::DriverUnderTest d;
    d.quarn.set_callback_enabled(false);
    d.activate();
    host::QuarnCallback& q = d.quarn.callback();
    q.set_param(1, 0x31);
    q.set_param(2, 0x32);
    q.set_param(3, 0x33);
    q.set_param(9, 0x39);
    d.set(1078, 7);
    register_with_ranges(d, 1000, 500);
    const gd::HostLink& h = d.data().host;
    EXPECT_EQ(h.registered, 1);
    EXPECT_EQ(h.callback_seg, d.quarn.callback_address().seg);
    EXPECT_EQ(h.callback_off, d.quarn.callback_address().off);
    EXPECT_EQ(h.event_abort, 0x31);
    EXPECT_EQ(h.event_select, 0x32);
    EXPECT_EQ(h.event_move, 0x33);
    EXPECT_EQ(h.event_fourth, 0x39);
    EXPECT_EQ(h.x_range, 1000);
    EXPECT_EQ(h.y_range, 500);
    EXPECT_EQ(d.get(1078), 0) << "no icon highlighted";
    ASSERT_EQ(q.log().size(), 1u) << "of the registration's services only service 5 changes Quarn";
    EXPECT_EQ(q.log()[0].service, 5);
    EXPECT_EQ(q.log()[0].bx, 8);
    EXPECT_EQ(q.log()[0].cx, 0xFFFF);
    EXPECT_EQ(q.param(8), 0xFFFF);
}

struct ScaleCase {
    const char* what;
    uint16_t x_range, y_range;
    bool laid_out;
    int16_t x1, y1, x2, y2, width, height;  // the drawing area in host units
};

const ScaleCase kScales[] = {
    {"32767 x 32767", 32767, 32767, true, 224, 1880, 29660, 30973, 29437, 29094},
    {"1000 x 500", 1000, 500, true, 7, 29, 905, 473, 899, 445},
    {"ranges of 0", 0, 0, true, 0, 0, 0, 0, 0, 0},
    {"no layout yet", 32767, 32767, false, 0, 0, 0, 0, 1, 1},
};

class HostScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(HostScale, FactorsComeFromTheRangesTheDescriptionAndTheLayout) {
    const ScaleCase& c = GetParam();
    gdtest::DriverUnderTest d;
    d.activate();  // Quarn registers with its own ranges first; the case's registration replaces everything
    if (c.laid_out) lay_out(d);
    register_with_ranges(d, c.x_range, c.y_range);
    const gd::HostLink& h = d.data().host;
    EXPECT_DOUBLE_EQ(+h.units_per_pixel_x, c.x_range / 1023.0) << c.what;
    EXPECT_DOUBLE_EQ(+h.units_per_pixel_y, c.y_range / 767.0) << c.what;
    EXPECT_EQ(h.area_x1, c.x1) << c.what;
    EXPECT_EQ(h.area_y1, c.y1) << c.what;
    EXPECT_EQ(h.area_x2, c.x2) << c.what;
    EXPECT_EQ(h.area_y2, c.y2) << c.what;
    EXPECT_EQ(h.area_width, c.width) << c.what;
    EXPECT_EQ(h.area_height, c.height) << c.what;
    // Per area pixel and per list unit; 0 where the layout has no extent yet.
    EXPECT_DOUBLE_EQ(+h.units_per_area_pixel_x, c.laid_out ? c.width / 919.0 : 0.0) << c.what;
    EXPECT_DOUBLE_EQ(+h.units_per_area_pixel_y, c.laid_out ? c.height / 681.0 : 0.0) << c.what;
    EXPECT_DOUBLE_EQ(+h.units_per_list_x, c.laid_out ? c.width / 1020.0 : 0.0) << c.what;
    EXPECT_DOUBLE_EQ(+h.units_per_list_y, c.laid_out ? c.height / 750.0 : 0.0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, HostScale, ::testing::ValuesIn(kScales),
                         gdtest::CaseName());

TEST(HostScale, RoundsTiesToEvenAndNeverDividesByZero) {
    gdtest::DriverUnderTest d;
    d.activate();
    lay_out(d);
    gd::PanelRecord& area = d.data().panels[gd::kDrawingAreaPanel - 1];
    area.ix1 = 1;  // 1 x 2.5 = 2.5 -> 2
    area.ix2 = 3;  // 3 x 2.5 = 7.5 -> 8
    d.set(1000, 2);
    d.set(1001, 0);  // Ymax 0: no factor in y
    register_with_ranges(d, 5, 100);
    const gd::HostLink& h = d.data().host;
    EXPECT_DOUBLE_EQ(+h.units_per_pixel_x, 2.5);
    EXPECT_EQ(h.area_x1, 2);
    EXPECT_EQ(h.area_x2, 8);
    EXPECT_EQ(+h.units_per_pixel_y, 0.0);
    EXPECT_EQ(h.area_y1, 0);
    EXPECT_EQ(h.area_y2, 0);
    EXPECT_EQ(gd::round_to_word(-2.5), -2);
    EXPECT_EQ(gd::round_to_word(1e9), 32767);
    EXPECT_EQ(gd::round_to_word(-1e9), -32768);
    EXPECT_EQ(gd::round_to_word(gd::scale_ratio(1, 0)), 0);
}

TEST(HostScale, AFrameDragScalesForItsRangeAndConvertsItsLastPointBack) {
    gdtest::DriverUnderTest d;
    d.activate();
    lay_out(d);
    register_with_ranges(d, 32767, 32767);
    gd::Gd g = d.enter();
    gd::drag_scale_set(g, 500, 400);
    EXPECT_DOUBLE_EQ(+d.data().host.units_per_area_pixel_x, 29437 / 500.0);
    EXPECT_DOUBLE_EQ(+d.data().host.units_per_area_pixel_y, 29094 / 400.0);
    gd::HostPoint p = gd::drag_scale_reset(g, 100, 50);
    EXPECT_DOUBLE_EQ(+d.data().host.units_per_area_pixel_x, 29437 / 919.0);
    EXPECT_DOUBLE_EQ(+d.data().host.units_per_area_pixel_y, 29094 / 681.0);
    EXPECT_EQ(p.x, 3203);  // 100 x 32.0316 = 3203.16
    EXPECT_EQ(p.y, 2136);  // 50 x 42.7225 = 2136.12
    gd::drag_scale_set(g, 0, 0);
    EXPECT_EQ(+d.data().host.units_per_area_pixel_x, 0.0) << "a range of 0 gives no factor";
}

TEST(HostCall, BeforeAnyRegistrationReturnsTheRegistersUnchanged) {
    gdtest::DriverUnderTest d;
    d.quarn.set_callback_enabled(false);
    d.activate();
    gd::Gd g = d.enter();
    for (uint16_t service : {3, 4, 5, 6, 7, 8, 9}) {
        gd::HostRegs out = gd::host_call(g, {service, 0x1111, 0x2222, 0x3333});
        EXPECT_EQ(out.ax, service);
        EXPECT_EQ(out.bx, 0x1111);
        EXPECT_EQ(out.cx, 0x2222);
        EXPECT_EQ(out.dx, 0x3333);
    }
    EXPECT_TRUE(d.quarn.callback().log().empty());
    EXPECT_EQ(d.data().host.registered, 0);
}

// A far routine of the test's own as Quarn's callback.
pc::FarPtr bind_routine(gdtest::DriverUnderTest& d, std::function<void(pc::Regs&)> fn) {
    const pc::FarPtr at = d.quarn.place_bytes({0xCB});
    d.m.bind(at, d.m.new_owner("test callback"), std::move(fn));
    return at;
}

TEST(HostCall, EntersTheCallbackWithTheDriversDataAndKeepsItsOwnRegisters) {
    gdtest::DriverUnderTest d;
    d.quarn.set_callback_enabled(false);
    d.activate();
    pc::Regs seen{};
    const pc::FarPtr cb = bind_routine(d, [&](pc::Regs& r) {
        seen = r;
        r.ax = 0xA1;
        r.bx = 0xB1;
        r.cx = 0xC1;
        r.dx = 0xD1;
        r.si = r.di = r.bp = r.ds = r.es = 0xDEAD;
    });
    pc::Regs reg = d.quarn.fresh_regs();
    reg.es = cb.seg;
    reg.si = cb.off;
    d.call(71, reg);
    gd::Gd g = d.enter();
    gd::HostRegs out = gd::host_call(g, {9, 0x0D0A, 7, 0});
    EXPECT_EQ(seen.ax, 9);
    EXPECT_EQ(seen.bx, 0x0D0A);
    EXPECT_EQ(seen.cx, 7);
    EXPECT_EQ(seen.ds, d.ds) << "DS = the driver's data";
    EXPECT_EQ(seen.ss, d.quarn.fresh_regs().ss) << "on Quarn's stack";
    EXPECT_EQ(out.ax, 0xA1);
    EXPECT_EQ(out.bx, 0xB1);
    EXPECT_EQ(out.cx, 0xC1);
    EXPECT_EQ(out.dx, 0xD1);
}

TEST(HostCall, TheCallbackStaysRegisteredAcrossDeactivation) {
    gdtest::DriverUnderTest d;
    d.activate();
    ASSERT_TRUE(d.quarn.callback_registered());
    d.call(1);
    d.activate();
    d.quarn.callback().queue_key(0x1C0D);
    gd::Gd g = d.enter();
    EXPECT_EQ(gd::host_call(g, {6}).ax, 0x1C0D);
}

TEST(QuarnCallback, ReportsButtonsThenAMoveAndRestsWhereThePointerStopped) {
    gdtest::DriverUnderTest d;
    d.activate();
    host::QuarnCallback& q = d.quarn.callback();
    q.queue_pointer({host::QuarnCallback::kMove, 100, 200});
    q.queue_pointer({host::QuarnCallback::kSelect, 300, 400});
    gd::Gd g = d.enter();
    struct Want {
        uint16_t event, x, y;
    };
    for (Want w : {Want{0, 100, 200}, Want{1, 300, 400}, Want{0, 300, 400}, Want{0, 300, 400}, Want{0, 300, 400}}) {
        gd::HostRegs r = gd::host_call(g, {3});
        EXPECT_EQ(r.ax, 0);
        EXPECT_EQ(r.bx, w.event);
        EXPECT_EQ(r.cx, w.x);
        EXPECT_EQ(r.dx, w.y);
    }
    EXPECT_EQ(q.pointer_events_queued(), 0u);
}

TEST(QuarnCallback, AnswersKeysParametersAndLogsWhatTheDriverTellsIt) {
    gdtest::DriverUnderTest d;
    d.activate();
    host::QuarnCallback& q = d.quarn.callback();
    const size_t logged = q.log().size();
    gd::Gd g = d.enter();
    EXPECT_EQ(gd::host_call(g, {7}).ax, 0) << "no key waits";
    q.queue_key(0x0C);
    q.queue_key(0x0458);
    EXPECT_NE(gd::host_call(g, {7}).ax, 0);
    EXPECT_EQ(gd::host_call(g, {6}).ax, 0x0C);
    EXPECT_EQ(gd::host_call(g, {6}).ax, 0x0458);
    EXPECT_EQ(gd::host_call(g, {4, 22}).ax, 3) << "input mode";
    gd::host_call(g, {5, 22, 2});
    EXPECT_EQ(gd::host_call(g, {4, 22}).ax, 2);
    gd::host_call(g, {8});
    gd::host_call(g, {9, 0x2E63});
    ASSERT_EQ(q.log().size(), logged + 3);
    EXPECT_EQ(q.log()[logged].service, 5);
    EXPECT_EQ(q.log()[logged + 1].service, 8);
    EXPECT_EQ(q.log()[logged + 2].service, 9);
    EXPECT_EQ(q.log()[logged + 2].bx, 0x2E63);
}

TEST(QuarnCallback, AWaitForInputNoQueueHoldsEndsWithAnErrorNamingIt) {
    gdtest::DriverUnderTest d;
    d.activate();
    gd::Gd g = d.enter();
    try {
        gd::host_call(g, {6});
        FAIL() << "a key read with no key queued returned";
    } catch (const pc::MachineError& e) {
        EXPECT_NE(std::string(e.what()).find("host service 6"), std::string::npos) << e.what();
    }
    // Moves at rest and "no key" answers go on for a while, then end the run.
    try {
        for (uint32_t i = 0; i <= host::QuarnCallback::kIdleAnswers; ++i) gd::host_call(g, {i % 2 ? uint16_t(3) : uint16_t(7)});
        FAIL() << "the driver could poll for ever";
    } catch (const pc::MachineError& e) {
        EXPECT_NE(std::string(e.what()).find("host service"), std::string::npos) << e.what();
    }
}

TEST(QuarnCallback, QuarnNeverCallsTheDriverFromInsideACall) {
    gdtest::DriverUnderTest d;
    d.quarn.set_callback_enabled(false);
    d.activate();
    const pc::FarPtr cb = bind_routine(d, [&](pc::Regs&) { d.call(27); });
    pc::Regs reg = d.quarn.fresh_regs();
    reg.es = cb.seg;
    reg.si = cb.off;
    try {
        d.call(71, reg);
        FAIL() << "the driver was re-entered";
    } catch (const pc::MachineError& e) {
        EXPECT_NE(std::string(e.what()).find("while a call to it is running"), std::string::npos) << e.what();
    }
    EXPECT_EQ(d.call_bx_cx(27, 1000).ax, 0x3FF) << "Quarn calls the driver again once the call has ended";
}

}  // namespace
