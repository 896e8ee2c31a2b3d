// API codes 3 and 4: the drawing lock in normal mode, window 1 shown and hidden in overlay mode, the
// one-shot parameter 103; the windows' own parameters and clip windows across the switch; API codes 5 and
// 6 and what they do to the display list.
#include <gtest/gtest.h>

#include <algorithm>

#include "driver/core/display_list_page.h"
#include "driver/display_list/display_list_recorders.h"
#include "driver/display_list/display_list_store.h"
#include "tests/case_name.h"
#include "tests/driver/layout_fixture.h"
#include "tests/driver/recording_backend.h"

namespace {

using gdtest::PrintTo;

using Calls = std::vector<std::string>;

constexpr uint16_t kOutputCode = 46;  // AX := 0xFFFF when it runs; a refused call leaves AX = 46

bool output_runs(gdtest::DriverUnderTest& d) { return d.call(kOutputCode).ax == 0xFFFF; }

Calls calls_of(gdtest::DriverUnderTest& d, uint16_t code, uint16_t expected_ax) {
    gdtest::backend_calls(d.m).calls.clear();
    EXPECT_EQ(d.call(code).ax, expected_ax) << "API code " << code;
    return gdtest::backend_calls(d.m).calls;
}

// Window 1's rectangle on the ARTIST-10's screen as a save area keeps it: (191, 146) to (831, 621) made
// even, 643 pixels wide, rows 146 to 622.
constexpr int kWindow1Left = 190, kWindow1Top = 146, kWindow1Bottom = 622, kWindow1Width = 643;

// The rows of window 1's area, each one read_pixel_row or write_pixel_row call; the buffer address aside.
Calls window1_rows(const char* op) {
    Calls rows;
    for (int y = kWindow1Top; y <= kWindow1Bottom; ++y)
        rows.push_back(std::string(op) + "(" + std::to_string(kWindow1Left) + "," + std::to_string(y) + "," +
                       std::to_string(kWindow1Width) + ")");
    return rows;
}
Calls without_buffers(Calls calls) {
    for (std::string& c : calls)
        if (const size_t comma = c.rfind(','); comma != std::string::npos && c.find("_pixel_row(") != std::string::npos)
            c = c.substr(0, comma) + ")";
    return calls;
}

TEST(DrawingLock, ApiCodesThreeAndFourUnlockAndLockOutputCodes) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, {}), 0);
    EXPECT_FALSE(output_runs(d)) << "graphics start leaves the lock on";
    EXPECT_EQ(calls_of(d, 3, 0), Calls{"drawing_lock_off"});
    EXPECT_EQ(d.get(105), 0);
    EXPECT_TRUE(output_runs(d));
    EXPECT_EQ(calls_of(d, 4, 0), Calls{"drawing_lock_on"});
    EXPECT_EQ(d.get(105), 0xFFFF);
    EXPECT_FALSE(output_runs(d));
    EXPECT_EQ(d.data().current_window, 0) << "window 0 stays current";
    EXPECT_EQ(calls_of(d, 3, 0), Calls{"drawing_lock_off"});
    EXPECT_TRUE(output_runs(d));
}

TEST(OverlaySwitch, ApiCodesThreeAndFourHideAndShowWindowOne) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, {.params = {{1089, 1}}}), 0);
    const gd::DriverData& data = d.data();
    const uint16_t lock = d.get(105);
    ASSERT_EQ(data.current_window, 1);
    ASSERT_EQ(data.window1_shown, 1);
    EXPECT_FALSE(output_runs(d)) << "window 1 shown";

    EXPECT_EQ(calls_of(d, 3, 2 * 3), Calls{}) << "hidden: no lock switched, AX as the far entry left it";
    EXPECT_EQ(data.current_window, 0);
    EXPECT_EQ(data.window1_shown, 0);
    EXPECT_EQ(data.clip.xmax, data.win.clip_x2) << "window 0's clip window";
    EXPECT_TRUE(output_runs(d));
    EXPECT_EQ(calls_of(d, 3, 2 * 3), Calls{}) << "already hidden: nothing";
    EXPECT_EQ(data.current_window, 0);

    EXPECT_EQ(without_buffers(calls_of(d, 4, 2 * 4)), window1_rows("read_pixel_row")) << "the screen beneath saved";
    EXPECT_EQ(data.current_window, 1);
    EXPECT_EQ(data.window1_shown, 1);
    EXPECT_EQ(data.clip.xmax, 640) << "window 1's clip window";
    EXPECT_EQ(data.clip.ymax, 475);
    EXPECT_FALSE(output_runs(d));
    EXPECT_EQ(calls_of(d, 4, 2 * 4), Calls{}) << "already shown: saved once";
    EXPECT_EQ(data.current_window, 1);
    EXPECT_EQ(data.overlay_area_beneath, 1);
    EXPECT_EQ(d.get(105), lock) << "the lock is left alone";

    EXPECT_EQ(without_buffers(calls_of(d, 3, 2 * 3)), window1_rows("write_pixel_row")) << "the screen put back";
    EXPECT_EQ(data.overlay_area_beneath, 0) << "and its area given up";
    EXPECT_EQ(data.save_areas.count, 0) << "window 1's contents are kept only after API code 97";
}

TEST(OverlaySwitch, TheOneShotParameterMakesTheNextCodeWorkOnTheLock) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, {.params = {{1089, 1}}}), 0);
    d.call(3);  // window 1 hidden
    d.set(103, 1);
    EXPECT_EQ(calls_of(d, 4, 0), Calls{"drawing_lock_on"});
    EXPECT_EQ(d.get(105), 0xFFFF);
    EXPECT_EQ(d.get(103), 0) << "used up";
    EXPECT_EQ(d.data().window1_shown, 0) << "window 1 not shown";
    EXPECT_TRUE(output_runs(d)) << "in overlay mode only a shown window 1 refuses output codes";
    d.set(103, 1);
    EXPECT_EQ(calls_of(d, 3, 0), Calls{"drawing_lock_off"});
    EXPECT_EQ(d.get(105), 0);
    EXPECT_EQ(d.get(103), 0);
    EXPECT_EQ(without_buffers(calls_of(d, 4, 2 * 4)), window1_rows("read_pixel_row"))
        << "the next code shows window 1 again";
    EXPECT_EQ(d.data().window1_shown, 1);
}

TEST(OverlaySwitch, EachWindowKeepsItsOwnWriteModeAndColour) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, {.params = {{1089, 1}}}), 0);
    d.set(221, 3);
    d.set(222, 5);
    d.call(3);
    EXPECT_EQ(d.get(221), 4) << "window 0's";
    EXPECT_EQ(d.get(222), 7);
    d.set(222, 9);
    d.call(4);
    EXPECT_EQ(d.get(221), 3) << "window 1's";
    EXPECT_EQ(d.get(222), 5);
    d.call(3);
    EXPECT_EQ(d.get(222), 9);
}

// API code 5 with a line recorded; the list afterwards.
struct ClearWindowCase {
    const char* what;
    bool checkpoint, full_screen;
    uint16_t open_records;  // records in the open page afterwards
    uint16_t checkpoint_flag;
};

const ClearWindowCase kClearWindow[] = {
    {"list emptied", false, false, 0, 0},
    {"list cut back to its checkpoint", true, false, 0, 1},
    {"full-screen mode: the list stays", true, true, 1, 1},
};

class ClearWindow : public ::testing::TestWithParam<ClearWindowCase> {};

TEST_P(ClearWindow, ClearsTheWindowAndCutsTheListBack) {
    const ClearWindowCase& c = GetParam();
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, {}), 0);
    d.call(3);
    gd::Gd g = d.enter(gdtest::kRecordingDriver);
    if (c.checkpoint) d.set(305, 0);
    gd::dl_record_line(g, 10, 20, 30, 40, 0);
    ASSERT_EQ(gd::open_page(g).count, 1);
    if (c.full_screen) d.set(1180, 1);
    // Emptying the list starts a fresh bird's-eye box and draws the store gauge's scale again; cutting it
    // back clears the box, draws the gauge again for the one page stored at the checkpoint (its dot at
    // x = 0) and redraws the (empty) rest; in full-screen mode the list stays.
    const Calls bird_box{"acrtc_set_colours(4,0,0)", "draw_rectangle(true)", "acrtc_set_colours(4,7,0)",
                         "draw_rectangle(false)"};
    Calls expected{"draw_clear_window"};
    if (!c.full_screen) expected.insert(expected.end(), bird_box.begin(), bird_box.end());
    if (!c.full_screen) {
        const Calls gauge = gdtest::gauge_scale_calls();
        expected.insert(expected.end(), gauge.begin(), gauge.end());
    }
    if (c.checkpoint && !c.full_screen) expected.insert(expected.end(), {"acrtc_set_colours(4,7,0)", "draw_dot"});
    EXPECT_EQ(calls_of(d, 5, 2 * 5), expected) << c.what;
    EXPECT_EQ(gd::open_page(g).count, c.open_records) << c.what;
    EXPECT_EQ(d.get(306), c.checkpoint_flag) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, ClearWindow, ::testing::ValuesIn(kClearWindow),
                         gdtest::CaseName());

TEST(ClearScreen, EmptiesTheListAndResetsThePickBoxAndTheTextCursor) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, {}), 0);
    d.call(3);
    gd::Gd g = d.enter(gdtest::kRecordingDriver);
    d.set(305, 0);
    gd::dl_record_line(g, 10, 20, 30, 40, 0);
    d.set(1160, 1);
    // Pick box and text cursor as shown ones leave them, without drawing them (API codes 45 and 46 would draw).
    d.data().pick_box_shown = 1;
    d.data().win.text_cursor_shape = 2;
    d.data().win.text_cursor_row = 7;
    d.data().win.text_cursor_col = 9;
    // The bird's-eye box and the gauge's scale are drawn as the list is emptied, before the screen is cleared.
    Calls expected{"acrtc_set_colours(4,0,0)", "draw_rectangle(true)", "acrtc_set_colours(4,7,0)",
                   "draw_rectangle(false)"};
    const Calls gauge = gdtest::gauge_scale_calls();
    expected.insert(expected.end(), gauge.begin(), gauge.end());
    expected.push_back("draw_clear_screen");
    EXPECT_EQ(calls_of(d, 6, 2 * 6), expected) << "the panels are not drawn again";
    EXPECT_EQ(gd::open_page(g).count, 0);
    EXPECT_EQ(d.data().dl.stored_pages, 0);
    EXPECT_EQ(d.get(306), 0);
    EXPECT_EQ(d.get(1160), 0);
    EXPECT_EQ(d.data().pick_box_shown, 0);
    EXPECT_EQ(d.data().win.text_cursor_shape, 0);
    EXPECT_EQ(d.data().win.text_cursor_row, 1);
    EXPECT_EQ(d.data().win.text_cursor_col, 1);
}

TEST(ClearScreen, DoesNothingInFullScreenMode) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_EQ(gdtest::start_graphics(d, {}), 0);
    d.call(3);
    gd::Gd g = d.enter(gdtest::kRecordingDriver);
    gd::dl_record_line(g, 10, 20, 30, 40, 0);
    d.set(1160, 1);
    d.set(1180, 1);
    EXPECT_EQ(calls_of(d, 6, 2 * 6), Calls{});
    EXPECT_EQ(gd::open_page(g).count, 1);
    EXPECT_EQ(d.get(1160), 1);
}

}  // namespace
