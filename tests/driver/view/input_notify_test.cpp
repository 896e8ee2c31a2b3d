// API code 70 through the Quarn stand-in on the simulated ARTIST-10: pointer notifications in each input
// mode, the size query, mode changes, the menu key, hotkeys and keys handed back, the panels' index
// parameters and the field bar's fields.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "driver/view/deferred_actions.h"
#include "driver/view/pointer_readers.h"
#include "host/quarn_callback.h"
#include "tests/case_name.h"
#include "tests/driver/view_fixture.h"

namespace {

using gdtest::PrintTo;

using gdtest::ViewUnderTest;
using host::QuarnCallback;

constexpr uint16_t kMove = QuarnCallback::kMove;

// Where the callback log shows a key handed back (service 9).
bool handed_back(ViewUnderTest& v, uint16_t key) {
    for (const auto& e : v.cb().log())
        if (e.service == 9 && e.bx == key) return true;
    return false;
}

TEST(PointerNotification, WithSiNonZeroNothingHappensAndAxIsSi) {
    ViewUnderTest v;
    v.drawing_mode();
    const pc::Regs r = v.input(3, 0x1234, 0, 100, 100);
    EXPECT_EQ(r.ax, 0x1234);
    EXPECT_EQ(r.cx, 100);
}

TEST(PointerNotification, InTheInitialModeThePositionIsOnlyMadeAreaRelativeAndClamped) {
    ViewUnderTest v;  // input mode 3 since load
    v.zoom_to(3200, 3200, 6400, 4800);
    const gd::HostLink& h = v.d.data().host;
    struct Case {
        uint16_t x, y;
        int ex, ey;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {32767, 32767, h.area_width, h.area_height},
        {uint16_t(h.area_x1 + 500), uint16_t(h.y_range - h.area_y2 + 700), 500, 700},
    };
    for (const Case& c : cases) {
        const pc::Regs r = v.input(3, 0, 7, c.x, c.y);
        EXPECT_EQ(r.ax, 0);
        EXPECT_EQ(r.bx, 7) << "BX as passed";
        EXPECT_EQ(int16_t(r.cx), c.ex) << c.x;
        EXPECT_EQ(int16_t(r.dx), c.ey) << c.y;
    }
}

TEST(PointerNotification, InModeFourPointerEventsAreIgnored) {
    ViewUnderTest v;
    v.input(5, 0, 22, 4);
    const pc::Regs r = v.input(3, 0, 0, 100, 100);
    EXPECT_EQ(r.ax, 2 * 70);
    EXPECT_EQ(r.cx, 100);
}

TEST(PointerNotification, InDrawingModeQuarnGetsThePositionOfThePointInTheWholeDrawing) {
    ViewUnderTest v;
    v.drawing_mode();
    const ViewUnderTest::HostPos p = v.host_of_area(300, 200);
    const pc::Regs all = v.input(3, 0, kMove, p.x, p.y);
    const gd::HostLink& h = v.d.data().host;
    EXPECT_EQ(all.ax, 0);
    EXPECT_EQ(int16_t(all.cx), p.x - h.area_x1) << "at zoom all the mapping is the identity";
    EXPECT_EQ(int16_t(all.dx), p.y - (h.y_range - h.area_y2));

    v.hotkey(2);  // zoom in: k = 1, corner (229, 171) in overview pixels
    const pc::Regs in = v.input(3, 0, kMove, p.x, p.y);
    // The pointed-at point lies at overview pixel (300 >> 1) + 229, (200 >> 1) + 171 of the whole drawing.
    const ViewUnderTest::HostPos whole = v.host_of_area(150 + 229, 100 + 171);
    EXPECT_NEAR(int16_t(in.cx), whole.x - h.area_x1, 2);
    EXPECT_NEAR(int16_t(in.dx), whole.y - (h.y_range - h.area_y2), 2);
}

TEST(PointerNotification, OutsideTheAreaQuarnGetsTheLastPositionThatWasInside) {
    ViewUnderTest v;
    v.drawing_mode();
    const ViewUnderTest::HostPos p = v.host_of_area(300, 200);
    const pc::Regs inside = v.input(3, 0, kMove, p.x, p.y);
    const gd::PanelRecord& menu = v.panel(gd::kMenuColumnPanel);
    const pc::Regs outside = v.notify_screen(kMove, menu.ix1 + 5, menu.iy1 + 5);
    EXPECT_EQ(v.d.get(40), gd::kMenuColumnPanel);
    EXPECT_EQ(outside.ax, 0);
    EXPECT_EQ(outside.cx, inside.cx);
    EXPECT_EQ(outside.dx, inside.dx);
}

TEST(PointerNotification, LeavingTheAreaWithThePickBoxOnKeepsCursorTypeAndPickBoxForTheReturn) {
    ViewUnderTest v;
    v.drawing_mode();
    v.d.set(223, 1);
    v.d.set(1160, 1);
    const ViewUnderTest::HostPos area = v.host_of_area(300, 200);
    const gd::PanelRecord& menu = v.panel(gd::kMenuColumnPanel);
    v.input(3, 0, kMove, area.x, area.y);
    v.notify_screen(kMove, menu.ix1 + 5, menu.iy1 + 5);
    EXPECT_EQ(v.d.get(223), 0x10) << "the bitmap cursor over the panels";
    EXPECT_EQ(v.d.get(1160), 0);
    v.input(3, 0, kMove, area.x, area.y);
    EXPECT_EQ(v.d.get(223), 1);
    EXPECT_EQ(v.d.get(1160), 1);
}

TEST(PointerNotification, LeavingTheAreaWithThePickBoxOffLeavesTheBitmapCursorForTheReturn) {
    ViewUnderTest v;
    v.drawing_mode();
    v.d.set(223, 1);
    const ViewUnderTest::HostPos area = v.host_of_area(300, 200);
    const gd::PanelRecord& menu = v.panel(gd::kMenuColumnPanel);
    v.input(3, 0, kMove, area.x, area.y);
    v.notify_screen(kMove, menu.ix1 + 5, menu.iy1 + 5);
    v.input(3, 0, kMove, area.x, area.y);
    EXPECT_EQ(v.d.get(223), 0x10);
    EXPECT_EQ(v.d.get(1160), 0);
}

struct IndexCase {
    const char* name;
    int panel;
    int dx, dy;  // from the panel's inner top-left corner
    uint16_t param;
    int expected;  // with 8 x 14 text cells
};

const IndexCase kIndexes[] = {
    {"top bar column", gd::kTopBarPanel, 17, 2, 41, 2},
    {"information box column", gd::kInfoBoxPanel, 17, 15, 42, 3},
    {"information box row", gd::kInfoBoxPanel, 17, 15, 43, 1},
    {"upper status box column", gd::kUpperStatusPanel, 8, 1, 45, 2},
    {"lower status box column", gd::kLowerStatusPanel, 23, 1, 46, 3},
    {"field bar: the first field", gd::kFieldBarPanel, 5, 2, 48, 0},
    {"field bar: the third field", gd::kFieldBarPanel, 2 * 89 + 5, 2, 48, 2},
};

class IndexParameters : public ::testing::TestWithParam<IndexCase> {};

TEST_P(IndexParameters, ThePointerOverAPanelSetsItsColumnRowOrField) {
    const IndexCase& c = GetParam();
    ViewUnderTest v;
    v.drawing_mode();
    const gd::PanelRecord& p = v.panel(c.panel);
    v.notify_screen(kMove, p.ix1 + c.dx, p.iy1 + c.dy);
    EXPECT_EQ(v.d.get(40), c.panel) << c.name;
    EXPECT_EQ(v.d.get(c.param), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Panels, IndexParameters, ::testing::ValuesIn(kIndexes), gdtest::CaseName());

TEST(IndexParameters, TheMenuRowFollowsTheRowHeight) {
    ViewUnderTest v;
    v.drawing_mode();
    const int rh = v.d.get(1068);
    ASSERT_GT(rh, 0);
    const gd::PanelRecord& menu = v.panel(gd::kMenuColumnPanel);
    const int y = menu.iy1 + 2 * rh + 1;
    v.notify_screen(kMove, menu.ix1 + 4, y);
    EXPECT_EQ(v.d.get(44), y / rh + 1) << "rows counted from the menu's first row, parameter 1067 (0)";
    v.d.set(1067, uint16_t(menu.iy1));
    v.notify_screen(kMove, menu.ix1 + 4, y);
    EXPECT_EQ(v.d.get(44), 3);
}

// With spacing s (field width 88 + parameter 1062), field i ends at the bar's inner left + 90 + s i; the
// count is the index of the last field stored, and 10 once the end word stops a full table.
int expected_field_count(int bar_inner_width, int spacing) {
    int count = 0;
    while (count < 10 && 90 + spacing * (count + 1) <= bar_inner_width) ++count;
    return count;
}

TEST(FieldTable, TheFieldBarHoldsTheFieldsThatFitAndAFullTableCountsTen) {
    ViewUnderTest v;
    const int width = v.panel(gd::kFieldBarPanel).ix2 - v.panel(gd::kFieldBarPanel).ix1;
    struct Case {
        int gap, count;
    };
    const Case cases[] = {{1, expected_field_count(width, 89)}, {60, expected_field_count(width, 148)}, {-80, 10}};
    ASSERT_LT(cases[1].count, cases[0].count);
    for (const Case& c : cases) {
        v.d.set(1062, uint16_t(c.gap));
        v.d.call(2);
        EXPECT_EQ(v.d.get(1061), c.count) << "spacing parameter " << c.gap;
    }
}

TEST(FieldTable, OnlyStoredFieldsAreHitAlsoInAFullTable) {
    ViewUnderTest v;
    v.d.set(1062, uint16_t(-80));  // every field 8 pixels after the one before: a full table
    v.d.call(2);
    ASSERT_EQ(v.d.get(1061), 10);
    v.d.quarn.register_callback();
    v.drawing_mode();
    const gd::PanelRecord& bar = v.panel(gd::kFieldBarPanel);
    v.d.set(48, 99);
    v.notify_screen(kMove, bar.ix1, bar.iy1 + 1);
    EXPECT_EQ(v.d.get(48), 99) << "left of the first field: the end word's slot is no field";
    v.notify_screen(kMove, bar.ix1 + 158, bar.iy1 + 1);  // past field 8's right edge (154), inside field 9 (73..162)
    EXPECT_EQ(v.d.get(48), 9);
}

TEST(SizeQuery, SiAnswersTheAreaInHostUnitsAndAxTheSiPassedIn) {
    ViewUnderTest v;
    const gd::HostLink& h = v.d.data().host;
    pc::Regs w = v.input(4, 0x55, 6);
    EXPECT_EQ(w.si, h.area_width);
    EXPECT_EQ(w.ax, 0x55);
    pc::Regs hh = v.input(4, 0x66, 7);
    EXPECT_EQ(hh.si, h.area_height);
    pc::Regs other = v.input(4, 0x77, 8);
    EXPECT_EQ(other.si, 0x77);
    EXPECT_EQ(other.ax, 2 * 70);
}

TEST(ModeChange, MenuModeWithTheLockOffTakesThePickBoxAway) {
    ViewUnderTest v;
    v.d.set(1160, 1);
    v.input(5, 0, 22, 2);
    EXPECT_EQ(v.d.get(1160), 0);
    v.d.set(1160, 1);
    v.input(5, 0, 21, 1);  // another host parameter: nothing
    v.input(5, 0, 22, 2);  // the same mode again: nothing
    EXPECT_EQ(v.d.get(1160), 1);
}

TEST(KeyNotification, TheMenuKeyByItsLowByteStartsTheMenuOrLeavesItPending) {
    ViewUnderTest v;
    v.drawing_mode();
    v.d.set(230, 0);
    EXPECT_EQ(v.input(6, 0x010C).ax, 0);
    EXPECT_EQ(v.d.get(229), 1) << "the menu waits for Quarn";
    EXPECT_EQ(v.input(6, 0x000D).ax, 0x000D);
    v.input(5, 0, 22, 3);
    EXPECT_EQ(v.input(6, 0x000C).ax, 0x000C) << "initial mode: nothing";
}

TEST(KeyEvent, KeysThatAreNotTheDriversGoBackToQuarn) {
    ViewUnderTest v;
    EXPECT_EQ(v.input(7, 0).ax, 0) << "no key waiting";
    EXPECT_EQ(v.input(7, 1).ax, 1) << "initial mode: AX = SI, no key read";
    v.input(5, 0, 22, 2);
    EXPECT_EQ(v.key(0x0462).ax, 0xFFFF) << "a hotkey outside drawing mode";
    EXPECT_TRUE(handed_back(v, 0x0462));
    v.drawing_mode();
    EXPECT_EQ(v.key(0x1234).ax, 0xFFFF);
    EXPECT_TRUE(handed_back(v, 0x1234));
    EXPECT_EQ(v.key(0).ax, 0) << "key 0: consumed without effect";
    EXPECT_FALSE(handed_back(v, 0));
    // The menu key opens the menu, which two Esc keys leave: the first its opening step reads.
    v.cb().queue_key(0x020C);
    v.cb().queue_key(0x1B);
    v.cb().queue_key(0x1B);
    EXPECT_EQ(v.input(7, 1).ax, 0) << "the menu key";
    EXPECT_EQ(v.cb().keys_queued(), 0u);
}

TEST(KeyEvent, TwoSlotsWithOneCodeRunTheLowerSlot) {
    ViewUnderTest v;
    v.drawing_mode();
    v.hotkey(2);  // zoom in, so that the pans have something to do
    // Slots 9 to 18 share 0x0469 by default: slot 9, pan window, drags the frame with the pointer, while
    // slot 10 would pan to the last pointer position without reading any.
    const int before = v.pan_x();
    v.queue_area(kMove, 10, 10);  // the position sampled
    v.queue_area(kMove, 0, 0);    // the frame moves there
    v.queue_area(kMove, 0, 0);
    v.queue_area(QuarnCallback::kSelect, 0, 0);
    EXPECT_EQ(v.key(0x0469).ax, 0);
    EXPECT_EQ(v.cb().pointer_events_queued(), 0u) << "the pan window read the pointer";
    EXPECT_NE(v.pan_x(), before);
    EXPECT_EQ(v.pan_x(), 0) << "the frame dragged to the left edge";
}

TEST(KeyEvent, TheHardCopyKeysAreConsumedWithTwoBeeps) {
    ViewUnderTest v;
    v.drawing_mode();
    const size_t tones = v.d.audible_tones().size();
    v.cb().queue_key(0x0458);
    v.cb().queue_key(0x0D);  // the file name as it stands
    EXPECT_EQ(v.input(7, 1).ax, 0);
    EXPECT_EQ(v.d.audible_tones().size(), tones + 2);
    const std::vector<uint16_t> screen = v.screen();
    // The dragged rectangle: an anchor, a move up and to the left, a select.
    v.queue_screen(kMove, 400, 300);
    v.queue_screen(QuarnCallback::kSelect, 400, 300);
    v.queue_screen(kMove, 300, 200);
    v.queue_screen(QuarnCallback::kSelect, 300, 200);
    v.cb().queue_key(0x0459);
    v.cb().queue_key(0x0D);
    EXPECT_EQ(v.input(7, 1).ax, 0);
    EXPECT_EQ(v.d.audible_tones().size(), tones + 4);
    v.d.call(23);  // the arrow that showed the pointer
    EXPECT_EQ(v.screen(), screen) << "the XOR band is gone again";
    // Abandoned: no file, no beep.
    v.queue_screen(QuarnCallback::kAbort, 400, 300);
    EXPECT_EQ(v.key(0x0459).ax, 0);
    EXPECT_EQ(v.d.audible_tones().size(), tones + 4);
}

}  // namespace

namespace {

bool notified(ViewUnderTest& v) {
    for (const auto& e : v.cb().log())
        if (e.service == 8) return true;
    return false;
}

TEST(MenuButton, TheDigitizerMenuButtonOpensTheMenuAndAnswersWithTheNextEvent) {
    ViewUnderTest v;
    v.drawing_mode();
    const ViewUnderTest::HostPos next = v.host_of_area(300, 200);
    v.cb().queue_pointer({QuarnCallback::kMove, next.x, next.y});  // the release
    // The menu: its opening step, then the abort that leaves it (and the release it waits for).
    v.cb().queue_pointer({QuarnCallback::kMove, next.x, next.y});
    v.cb().queue_pointer({QuarnCallback::kAbort, next.x, next.y});
    v.cb().queue_pointer({QuarnCallback::kMove, next.x, next.y});  // the event Quarn gets instead
    const gd::HostLink& h = v.d.data().host;
    const pc::Regs r = v.input(3, 0, QuarnCallback::kFourth, 100, 100);
    EXPECT_TRUE(notified(v)) << "service 8 before the driver takes over";
    EXPECT_EQ(r.ax, 0);
    EXPECT_EQ(r.bx, kMove);
    EXPECT_EQ(int16_t(r.cx), next.x - h.area_x1) << "the next event, mapped (identity at zoom all)";
    EXPECT_EQ(v.cb().pointer_events_queued(), 0u);
}

TEST(MenuButton, NothingInTheInitialModeOrInAnUnscaledWindow) {
    ViewUnderTest v;
    v.input(3, 0, QuarnCallback::kFourth, 100, 100);
    EXPECT_FALSE(notified(v)) << "initial mode";
    v.drawing_mode();
    v.d.set(234, 1);
    const pc::Regs r = v.input(3, 0, QuarnCallback::kFourth, 100, 100);
    EXPECT_FALSE(notified(v)) << "unscaled window";
    EXPECT_EQ(r.ax, 2 * 70);
}

}  // namespace

namespace {

TEST(PollMenuKey, OnlyTheWholeMenuKeyInterruptsAnyOtherKeyGoesBackToQuarn) {
    ViewUnderTest v;
    gd::Gd g = v.d.enter();
    v.cb().queue_key(0x010C);  // the menu key's low byte, another high byte
    gd::poll_menu_key(g);
    EXPECT_TRUE(handed_back(v, 0x010C));
    v.cb().queue_key(0x000C);
    v.cb().queue_key(0x1B);  // read by the menu's opening step
    v.cb().queue_key(0x1B);  // leaves the menu
    gd::poll_menu_key(g);
    EXPECT_FALSE(handed_back(v, 0x000C)) << "the menu key runs the menu at once";
    EXPECT_EQ(v.cb().keys_queued(), 0u);
}

}  // namespace

namespace {

TEST(SelectRectangle, DraggedUpAndToTheLeftTheAnchorStaysAndTheResultIsOrdered) {
    ViewUnderTest v;
    const std::vector<uint16_t> screen = v.screen();
    v.queue_screen(kMove, 400, 300);
    v.queue_screen(QuarnCallback::kSelect, 400, 300);  // the anchor
    v.queue_screen(kMove, 350, 280);
    v.queue_screen(kMove, 300, 200);
    v.queue_screen(QuarnCallback::kSelect, 300, 200);
    gd::Gd g = v.d.enter();
    v.record_commands();
    const std::optional<gd::ScreenRect> r = gd::select_rectangle(g);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(v.commands_named("ARCT") % 2, 0u) << "every band drawn is drawn again";
    EXPECT_GE(v.commands_named("ARCT"), 6u) << "the band at the anchor and at each of the two moves";
    EXPECT_EQ(r->x1, 300);
    EXPECT_EQ(r->y1, 200);
    EXPECT_EQ(r->x2, 400);
    EXPECT_EQ(r->y2, 300);
    v.d.call(23);  // the arrow that showed the pointer
    EXPECT_EQ(v.screen(), screen) << "the band is gone";
    v.queue_screen(QuarnCallback::kAbort, 400, 300);
    EXPECT_FALSE(gd::select_rectangle(g).has_value());
}

}  // namespace
