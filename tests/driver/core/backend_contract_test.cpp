// The shared code reaches the board only through its back-end's table of operations: a recording back-end
// shows which operations the driver's start and de-install run, and that every one of its operations is
// bound and reports as told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/driver/driver_fixture.h"
#include "tests/driver/recording_backend.h"

namespace {

using Calls = std::vector<std::string>;

TEST(BackEndContract, TheStartRunsTheInstallHookAndTheDeinstallRequestItsHook) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    EXPECT_EQ(gdtest::backend_calls(d.m).calls, Calls{"board_install_hook"});

    pc::Regs r = d.quarn.fresh_regs();
    r.ax = 1001;
    d.m.interrupt(0x79, r);
    EXPECT_EQ(gdtest::backend_calls(d.m).calls, (Calls{"board_install_hook", "board_deinstall_hook"}));
}

TEST(BackEndContract, EveryOperationOfTheRecordingBackEndIsBoundAndAnswersAsTold) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    gd::Gd g = d.enter(gdtest::kRecordingDriver);
    int bound = 0;
    gd::for_each_operation(gd::backend_ops(g), [&](const char* name, auto fn) {
        EXPECT_NE(fn, nullptr) << name;
        bound += fn != nullptr;
    });
    EXPECT_EQ(bound, gd::kBackEndOperationCount);

    gdtest::BackEndCalls& calls = gdtest::backend_calls(d.m);
    calls.calls.clear();
    calls.init_result = 0xFFFF;
    calls.font_loads = false;
    const gd::BackEndOps& ops = gd::backend_ops(g);
    EXPECT_EQ(ops.board_init(g), 0xFFFF);
    EXPECT_FALSE(ops.font_load(g, 0x1234));
    ops.acrtc_set_colours(g, 4, 7, 0);
    ops.draw_rectangle(g, true);
    ops.gd_get_palette_entry(g, 3, pc::FarPtr{0x1000, 0x20});
    EXPECT_EQ(calls.calls, (Calls{"board_init", "font_load(4660)", "acrtc_set_colours(4,7,0)", "draw_rectangle(true)",
                                  "gd_get_palette_entry(3,1000:0020)"}));
}

// Activation, graphics start and deactivation ask the board only through the table, in this order.
TEST(BackEndContract, ApiCodesZeroOneAndTwoReachTheBoardThroughItsOperations) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    gdtest::BackEndCalls& calls = gdtest::backend_calls(d.m);
    calls.calls.clear();
    EXPECT_EQ(d.call(0).ax, 0);
    EXPECT_EQ(calls.calls, Calls{"board_open_hook"});

    calls.calls.clear();
    EXPECT_EQ(d.call(2).ax, 0);
    // The board set up and unlocked, the 16 colours of the palette sent, the screen cleared, the panels
    // drawn with lines and rectangles only, and the lock on again.
    Calls start{"board_init", "drawing_lock_off"};
    for (int i = 0; i < 16; ++i) start.push_back(gdtest::backend_calls(d.m).calls.at(2 + i));
    start.push_back("draw_clear_screen");
    ASSERT_GT(calls.calls.size(), start.size() + 1);
    EXPECT_EQ(Calls(calls.calls.begin(), calls.calls.begin() + long(start.size())), start);
    EXPECT_EQ(calls.calls.at(2), "gd_set_palette_entry(0,0,0,0)");
    EXPECT_EQ(calls.calls.at(17), "gd_set_palette_entry(15,190,190,190)");
    for (size_t i = start.size(); i + 1 < calls.calls.size(); ++i) {
        const std::string& c = calls.calls[i];
        EXPECT_TRUE(c.starts_with("acrtc_set_colours(") || c == "draw_styled_line(0)" || c == "draw_rectangle(false)")
            << c;
    }
    EXPECT_EQ(calls.calls.back(), "drawing_lock_on");

    calls.calls.clear();
    EXPECT_EQ(d.call(1).ax, 0);
    EXPECT_EQ(calls.calls, (Calls{"drawing_lock_on", "board_close_hook"}));
}

TEST(BackEndContract, ABoardThatFailsItsOpenOrItsInitialisationGivesTheApiCodeItsResult) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    gdtest::BackEndCalls& calls = gdtest::backend_calls(d.m);
    calls.open_result = 5;
    EXPECT_EQ(d.call(0).ax, 5);
    calls.open_result = 0;
    d.activate();

    calls.init_result = 0xFFFF;
    calls.calls.clear();
    const uint16_t lock = d.get(105);
    EXPECT_EQ(d.call(2).ax, 0xFFFF);
    EXPECT_EQ(calls.calls, Calls{"board_init"}) << "nothing else is asked of an absent board";
    EXPECT_EQ(d.get(105), lock) << "the drawing lock stays as it was";
}

}  // namespace
