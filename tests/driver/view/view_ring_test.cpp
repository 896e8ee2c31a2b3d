// The view ring: six saved views in the configuration record, the index of the slot stored last, store,
// NEXT and PREVIOUS through the action table, and saved views from DRVCFG.BIN brought into range when
// they are loaded.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <ostream>
#include <vector>

#include "driver/core/drv_cfg_record.h"
#include "driver/core/routine_calls.h"
#include "driver/core/routine_id.h"
#include "driver/files/data_files.h"
#include "driver/view/view_ring.h"
#include "tests/case_name.h"
#include "tests/driver/layout_fixture.h"
#include "tests/driver/recording_backend.h"

namespace {

using gdtest::PrintTo;

using gd::ActionId;

// A view as the ring keeps it: level, pan x, pan y, reference x, reference y.
struct View {
    uint16_t level, pan_x, pan_y;
    int16_t ref_x, ref_y;
    bool operator==(const View&) const = default;
};
std::ostream& operator<<(std::ostream& o, const View& v) {
    return o << "{" << v.level << ", " << v.pan_x << ", " << v.pan_y << ", " << v.ref_x << ", " << v.ref_y << "}";
}
View of(const gd::ViewRecord& r) { return {r.level, r.origin_x, r.origin_y, r.ref_x, r.ref_y}; }
gd::ViewRecord record(const View& v) { return {v.level, v.pan_x, v.pan_y, v.ref_x, v.ref_y}; }

// gddart10 on the recording back-end after API codes 0 and 2 on the default 1024 x 768 layout: window 0's
// clip rectangle (0, 0)-(917, 687), zoom range 5; with `slots`, DRVCFG.BIN holds those views in its first
// slots (the rest of the record as built in). Quarn's callback is registered with ranges of 32767.
struct Ring {
    explicit Ring(const std::vector<View>& slots = {}) : d(gdtest::kRecordingDriver) {
        if (!slots.empty()) {
            gd::DrvCfgRecord cfg = gd::default_drv_cfg();
            for (size_t i = 0; i < slots.size(); ++i) cfg.views[i] = record(slots[i]);
            std::ofstream f(d.pc().drive_c() / "DRVCFG.BIN", std::ios::binary);
            f.write(reinterpret_cast<const char*>(&cfg), sizeof cfg);
        }
        EXPECT_EQ(gdtest::start_graphics(d, {}), 0);
        d.quarn.callback().set_param(6, 32767);
        d.quarn.callback().set_param(7, 32767);
        d.quarn.register_callback();
    }

    // A letter's action as the menus and hotkeys will run it.
    void act(ActionId id) {
        gd::Gd g = d.enter(gdtest::kRecordingDriver);
        gd::call_action(g, gd::shared_routine(id));
    }
    View view() {
        const gd::ViewState& v = d.data().view;
        return {v.current_shift, uint16_t(v.pan_x), uint16_t(v.pan_y), v.ref_x, v.ref_y};
    }
    View slot(int i) { return of(d.data().cfg.views[i]); }
    uint16_t index() { return d.data().view_ring_index; }

    gdtest::DriverUnderTest d;
};

// Six views on the plane, told apart by their corner and reference point (level 3: pan = corner << 2).
std::vector<View> distinct_views() {
    std::vector<View> v;
    for (int i = 0; i < 6; ++i)
        v.push_back({3, uint16_t(4 * (10 + i)), uint16_t(4 * (20 + i)), int16_t(100 + i), int16_t(200 + i)});
    return v;
}

TEST(ViewRing, AfterLoadNextShowsSlotTwoAndPreviousSlotZero) {
    Ring r;
    EXPECT_EQ(r.index(), 1);
    r.act(ActionId::view_next);
    EXPECT_EQ(r.index(), 2);
    EXPECT_EQ(r.view(), (View{1, 0, 0, 0, 0})) << "the built-in slot: level 1, corner 0, 0";
    EXPECT_EQ(r.d.get(238), 0) << "the view rectangle follows the view";
    EXPECT_EQ(r.d.get(240), 917 << 5 >> 4) << "the plane width >> (dc - 1)";

    Ring p;
    p.act(ActionId::view_previous);
    EXPECT_EQ(p.index(), 0);
    EXPECT_EQ(p.view(), (View{1, 0, 0, 0, 0}));
}

struct StepCase {
    const char* what;
    std::vector<ActionId> steps;
    uint16_t index;  // the slot shown at the end
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.what; }

constexpr ActionId N = ActionId::view_next, P = ActionId::view_previous;
const StepCase kSteps[] = {
    {"NEXT after load", {N}, 2},
    {"PREVIOUS after load", {P}, 0},
    {"NEXT to index 5, then around to slot 0", {N, N, N, N, N}, 0},
    {"PREVIOUS at index 0 wraps to slot 5", {P, P}, 5},
    {"NEXT then PREVIOUS comes back", {N, P}, 1},
    {"six NEXTs go once around", {N, N, N, N, N, N}, 1},
    {"PREVIOUS from slot 5 goes on down", {P, P, P}, 4},
};

class RingSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(RingSteps, ShowTheSlotTheIndexNames) {
    const StepCase& c = GetParam();
    const std::vector<View> saved = distinct_views();
    Ring r(saved);
    for (ActionId a : c.steps) r.act(a);
    EXPECT_EQ(r.index(), c.index) << c.what;
    EXPECT_EQ(r.view(), saved[c.index]) << c.what;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r.slot(i), saved[size_t(i)]) << c.what << ": showing stores nothing";
}

INSTANTIATE_TEST_SUITE_P(Table, RingSteps, ::testing::ValuesIn(kSteps),
                         gdtest::CaseName());

TEST(ViewRing, SevenStoresWriteSlotsTwoToOneAndThenTwoAgain) {
    Ring r;
    const int written[7] = {2, 3, 4, 5, 0, 1, 2};
    std::vector<View> stored;
    for (int i = 0; i < 7; ++i) {
        gd::ViewState& v = r.d.data().view;  // the views the zoom operations would have reached
        v = gd::ViewState{uint16_t(i % 5), int16_t(10 * i), int16_t(20 * i), int16_t(-i), int16_t(i)};
        stored.push_back(r.view());
        r.act(ActionId::view_store);
        EXPECT_EQ(r.index(), written[i]) << "store " << i + 1;
        EXPECT_EQ(r.slot(written[i]), stored.back()) << "store " << i + 1;
        EXPECT_EQ(r.view(), stored.back()) << "storing leaves the view as it is";
    }
    EXPECT_EQ(r.slot(2), stored[6]) << "the seventh overwrote the first";
    EXPECT_EQ(r.slot(3), stored[1]);
    EXPECT_EQ(r.slot(1), stored[5]);
    EXPECT_EQ(r.slot(6), (View{1, 0, 0, 0, 0})) << "slots 6 to 9 are not the ring's";
}

TEST(ViewRing, StoredViewsComeBackThroughNextAndPrevious) {
    Ring r;
    gd::ViewState& v = r.d.data().view;
    v = gd::ViewState{2, 800, 400, 1234, 567};
    r.act(ActionId::view_store);  // slot 2
    v = gd::ViewState{4, 30, 10, 77, 88};
    r.act(ActionId::view_store);  // slot 3
    r.act(ActionId::view_previous);
    EXPECT_EQ(r.view(), (View{2, 800, 400, 1234, 567}));
    r.act(ActionId::view_next);
    EXPECT_EQ(r.view(), (View{4, 30, 10, 77, 88}));
}

TEST(ViewRing, NextAndPreviousDoNothingWhileTheListIsOff) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, {.params = {{242, 0}}}), 0);
    gd::Gd g = d.enter(gdtest::kRecordingDriver);
    gdtest::backend_calls(d.m).calls.clear();
    gd::call_action(g, gd::shared_routine(ActionId::view_next));
    gd::call_action(g, gd::shared_routine(ActionId::view_previous));
    EXPECT_EQ(d.data().view_ring_index, 1);
    EXPECT_EQ(d.data().view.current_shift, 0);
    EXPECT_TRUE(gdtest::backend_calls(d.m).calls.empty());
}

TEST(ViewRing, NextRunsAsTheDeferredActionWhenQuarnLetsActionsRun) {
    Ring r(distinct_views());
    r.d.data().deferred_action = gd::shared_routine(ActionId::view_next);  // as a hotkey leaves it
    r.d.set(230, 0);                                                       // Quarn holds driver actions back
    r.d.set(229, 1);
    EXPECT_EQ(r.index(), 1) << "waiting";
    r.d.set(230, 1);  // and lets them run
    EXPECT_EQ(r.index(), 2);
    EXPECT_EQ(r.view(), distinct_views()[2]);
}

TEST(ViewRing, TheIndexAndTheSlotsOutliveDeactivation) {
    Ring r;
    // Views written as the zoom code leaves them: no entry sets a view of a test's choosing.
    r.d.data().view = gd::ViewState{2, 800, 400, 1234, 567};
    r.act(ActionId::view_store);
    r.d.call(1);
    r.d.activate();
    EXPECT_EQ(r.index(), 2) << "nothing resets the index while the driver is resident";
    EXPECT_EQ(r.slot(2), (View{2, 800, 400, 1234, 567})) << "the record stays in memory";
}

TEST(ViewRing, SaveCfgWritesTheRingForTheNextStart) {
    Ring r;
    r.d.data().view = gd::ViewState{2, 800, 400, 1234, 567};
    r.act(ActionId::view_store);  // slot 2
    r.d.data().view = gd::ViewState{4, 30, 10, 77, 88};
    r.act(ActionId::view_store);  // slot 3
    gd::Gd g = r.d.enter(gdtest::kRecordingDriver);
    gd::drvcfg_write(g);  // letter V
    gd::DrvCfgRecord saved{};
    std::ifstream(r.d.pc().drive_c() / "DRVCFG.BIN", std::ios::binary)
        .read(reinterpret_cast<char*>(&saved), sizeof saved);
    std::vector<View> slots;
    for (int i = 0; i < 6; ++i) slots.push_back(of(saved.views[i]));
    EXPECT_EQ(slots[2], (View{2, 800, 400, 1234, 567}));
    EXPECT_EQ(slots[3], (View{4, 30, 10, 77, 88}));

    Ring next(slots);  // a new start reads the file
    next.act(ActionId::view_next);
    EXPECT_EQ(next.view(), (View{2, 800, 400, 1234, 567})) << "NEXT after load: the first view stored";
    next.act(ActionId::view_next);
    EXPECT_EQ(next.view(), (View{4, 30, 10, 77, 88}));
}

// A saved view from DRVCFG.BIN in slot 2, shown by NEXT, on the default layout (W = 917, H = 687, dc = 5).
// A corner that moves takes the reference point of where it went: corner x host units per area pixel
// (29373 / 917 across, 29350 / 687 down), rounded.
struct LoadCase {
    const char* what;
    View saved;
    View shown;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }

const LoadCase kLoads[] = {
    {"a view on the plane comes back as it was", {2, 800, 400, 1234, 567}, {2, 800, 400, 1234, 567}},
    {"a view ending at the plane's right edge", {3, 4 * 688, 0, 5, 6}, {3, 4 * 688, 0, 5, 6}},
    {"a pan between two steps of its level comes back as stored", {3, 803, 401, 1234, 567}, {3, 803, 401, 1234, 567}},
    {"a level above the zoom range loads as zoom all", {6, 100, 100, 5, 5}, {5, 0, 0, 0, 0}},
    {"level 0xFFFF loads as zoom all", {0xFFFF, 0, 0, 1, 1}, {5, 0, 0, 0, 0}},
    {"a zoom-all level keeps no pan", {5, 500, 300, 9, 9}, {5, 0, 0, 0, 0}},
    {"a pan past the right edge stops at it", {3, 30000, 40, 7, 8}, {3, 4 * 688, 40, 22038, 8}},
    {"a pan past the bottom at level 0", {0, 0, 30000, 1, 2}, {0, 0, 32 * 666, 1, 28453}},
    {"a negative pan goes to 0", {3, 0xFFF0, 0x8000, 7, 8}, {3, 0, 0, 0, 0}},
};

class SavedViews : public ::testing::TestWithParam<LoadCase> {};

TEST_P(SavedViews, LoadInsideTheZoomRangeAndThePlane) {
    const LoadCase& c = GetParam();
    std::vector<View> slots(3, View{1, 0, 0, 0, 0});
    slots[2] = c.saved;
    Ring r(slots);
    ASSERT_EQ(r.d.get(247), 5);
    ASSERT_EQ(r.slot(2), c.saved) << "DRVCFG.BIN read at activation";
    r.act(ActionId::view_next);
    EXPECT_EQ(r.view(), c.shown) << c.what;
    EXPECT_EQ(r.slot(2), c.saved) << c.what << ": the slot itself is left as the file had it";
    const gd::ViewState& v = r.d.data().view;
    const int k = 5 - v.current_shift;
    EXPECT_LE(v.current_shift, 5) << c.what;
    EXPECT_GE(v.pan_x, 0) << c.what;
    EXPECT_GE(v.pan_y, 0) << c.what;
    EXPECT_LE((v.pan_x >> k) + (917 >> k), 917) << c.what << ": the view ends on the plane";
    EXPECT_LE((v.pan_y >> k) + (687 >> k), 687) << c.what;
    EXPECT_EQ(r.d.get(238), uint16_t(v.pan_x << v.current_shift)) << c.what << ": the view rectangle follows";
    EXPECT_EQ(r.d.get(239), uint16_t(v.pan_y << v.current_shift)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, SavedViews, ::testing::ValuesIn(kLoads),
                         gdtest::CaseName());

}  // namespace
