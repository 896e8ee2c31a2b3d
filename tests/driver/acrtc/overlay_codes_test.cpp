// The overlay functions (API codes 81 to 107) on the ARTIST-10 over the US states map: each draws in
// window-1 pixels from window 1's origin, unclipped and unrecorded, leaves window 0 current and overlay
// mode on; the text cell, the cursor, the saves and their count, the parameters and the block copy of
// window 1; window 1 shown and hidden with its contents kept.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/picture/image.h"
#include "tests/driver/acrtc/artist10_session.h"

namespace {

using gdtest::OnArtist10;
using gdtest::Step;

constexpr int kXmax = 1023;
constexpr int kWindow1X = 191, kWindow1Y = 146;  // window 1's origin on the ARTIST-10 with the built-in font

struct Overlay : OnArtist10 {
    explicit Overlay(uint32_t xms_kb = 0) : OnArtist10(xms_kb) {
        for (const Step& s : gdtest::script_calls(std::string(GD_EXAMPLES_DIR) + "/us-states.pcs")) run(s);
    }
    pc::Regs ovl(uint16_t code, const std::vector<int>& args = {}) { return d.call_args(code, args); }
    // The colour index at pixel (x, y) of window 1.
    uint16_t at1(int x, int y) const { return board.shown_index(kWindow1X + x, kWindow1Y + y); }
    void window1_colour(int mode, int colour) {
        ovl(105, {221, mode});
        ovl(105, {222, colour});
    }
    uint16_t overlay_saves() { return d.data().overlay_saves; }
    std::string save_picture(const std::string& name) const {
        const std::string path = ::testing::TempDir() + name;
        pc::write_png(path, board.frame());
        std::printf("screen written to %s\n", path.c_str());
        return path;
    }
};

TEST(OverlayCodes, WindowOnesOriginIsItsParameters) {
    Overlay o;
    EXPECT_EQ(o.d.get(1056), kWindow1X);
    EXPECT_EQ(o.d.get(1057), kWindow1Y);
}

// One drawing code and what it must have put where, in window-1 pixels.
struct ShapeCase {
    const char* what;
    uint16_t code;
    std::vector<int> args;
    std::vector<std::vector<int>> coloured;  // x, y: pixels that take the colour
    std::vector<std::vector<int>> untouched;  // x, y: pixels that keep what they showed
};

TEST(OverlayCodes, EachShapeLandsInWindowOnePixelsUnclipped) {
    const int colour = 12;
    const ShapeCase cases[] = {
        {"81 dot", 81, {10, 20}, {{10, 20}}, {{11, 20}, {10, 21}}},
        {"84 line partly outside window 1", 84, {-40, 30, 700, 30, 0}, {{-40, 30}, {0, 30}, {640, 30}, {700, 30}},
         {{-41, 30}, {701, 30}}},
        {"84 style beyond the table: solid", 84, {5, 40, 60, 40, 12}, {{5, 40}, {6, 40}, {7, 40}, {60, 40}}, {}},
        {"85 filled, corners given the wrong way round", 85, {100, 100, 50, 60, 1}, {{50, 60}, {75, 80}, {100, 100}},
         {{49, 60}, {101, 100}}},
        {"85 outline", 85, {200, 60, 260, 100, 0}, {{200, 60}, {260, 100}, {200, 80}}, {{230, 80}}},
        {"82 filled disc", 82, {300, 200, 20, 7}, {{300, 200}, {300, 219}, {281, 200}}, {{300, 222}}},
        {"82 circle", 82, {400, 200, 20, 0}, {{400, 220}, {420, 200}}, {{400, 200}}},
        {"82 negative radius: nothing", 82, {300, 300, -5, 7}, {}, {{300, 300}}},
        {"94 triangle", 94, {400, 50, 450, 50, 425, 90}, {{425, 60}, {410, 51}}, {{425, 95}}},
        {"94 triangle, vertices in any order", 94, {500, 90, 500, 50, 540, 70}, {{510, 70}}, {{495, 70}}},
    };
    for (const ShapeCase& c : cases) {
        Overlay o;
        const std::vector<uint16_t> before = o.screen();
        const uint16_t window0_colour = o.d.get(222);
        o.window1_colour(4, colour);
        o.ovl(c.code, c.args);
        for (const auto& p : c.coloured) EXPECT_EQ(o.at1(p[0], p[1]), colour) << c.what << " at " << p[0] << ", " << p[1];
        for (const auto& p : c.untouched)
            EXPECT_EQ(o.at1(p[0], p[1]), before[size_t(kWindow1Y + p[1]) * (kXmax + 1) + size_t(kWindow1X + p[0])])
                << c.what << " at " << p[0] << ", " << p[1];
        EXPECT_EQ(o.d.data().current_window, 0) << c.what;
        EXPECT_EQ(o.d.get(1089), 1) << c.what << ": overlay mode";
        EXPECT_EQ(o.d.get(222), window0_colour) << c.what << ": window 0's colour stays";
    }
}

TEST(OverlayCodes, NothingIsRecorded) {
    Overlay o;
    o.d.call(60);  // the view drawn again from the list
    const std::vector<uint16_t> listed = o.screen();
    o.window1_colour(4, 12);
    o.ovl(85, {100, 100, 300, 200, 1});
    o.ovl(84, {0, 250, 400, 250, 0});
    o.ovl(81, {50, 50});
    ASSERT_NE(o.screen(), listed);
    o.d.call(60);
    EXPECT_EQ(o.screen(), listed);
}

TEST(OverlayCodes, TheEmptyCodesLeaveOverlayModeAsItWas) {
    Overlay o;
    for (const uint16_t code : {83, 86, 87, 95, 96, 102}) {
        o.ovl(code, {1, 2, 3, 4, 5});
        EXPECT_EQ(o.d.get(1089), 0) << code;
    }
    for (const uint16_t code : {100, 101}) {
        Overlay f;
        f.ovl(code);
        EXPECT_EQ(f.d.get(1089), 1) << code << ": the frame alone";
    }
}

TEST(OverlayCodes, AfterAnOverlayDotApiCodeFourShowsWindowOne) {
    Overlay o;
    o.ovl(81, {0, 0});
    EXPECT_EQ(o.d.call(4).ax, 2 * 4) << "not the lock's answer";
    EXPECT_EQ(o.d.get(105), 0) << "the drawing lock stays off";
    EXPECT_EQ(o.d.data().window1_shown, 1);
    EXPECT_EQ(o.d.data().current_window, 1);
}

TEST(OverlayCodes, ParametersReadAndWrittenInWindowOne) {
    Overlay o;
    o.ovl(105, {221, 3});
    EXPECT_EQ(o.ovl(104, {221}).ax, 3) << "window 1's write mode";
    EXPECT_EQ(o.d.get(221), 4) << "window 0's";
    EXPECT_EQ(o.ovl(105, {9999, 1}).ax, 0) << "an id not in the table";
}

TEST(OverlayCodes, WhileInactiveCodeOneHundredFiveOnlyStores) {
    gdtest::DriverUnderTest d;
    pc::attach_acrtc_board(d.m, *pc::find_acrtc_board_row("artist10"), {});
    d.call_args(105, {1089, 0});
    EXPECT_EQ(d.data().p.overlay_mode, 1) << "before activation";
    d.activate();
    d.call(2);
    EXPECT_EQ(d.data().window1_shown, 1) << "graphics start in overlay mode shows window 1";
    d.call(3);
    d.call(1);
    const gd::DriverData& data = d.data();
    const uint16_t checkpoint = data.p.checkpoint_flag;
    d.call_args(105, {221, 3});
    d.call_args(105, {305, 1});
    EXPECT_EQ(data.win1.write_mode, 3) << "window 1's record, while inactive";
    EXPECT_EQ(data.win0.write_mode, 4);
    EXPECT_EQ(data.p.checkpoint_flag, checkpoint) << "no checkpoint taken";
    EXPECT_EQ(data.current_window, 0);
}

TEST(OverlayCodes, ACellOfWindowOnesTextGrid) {
    Overlay o;
    const int ch = o.d.get(301), cw = o.d.get(300);
    const std::vector<uint16_t> before = o.screen();
    o.ovl(90, {1, 1, 0x1F, 'A'});  // DL: background 1, foreground 15
    std::vector<int> seen(16);
    for (int y = 2; y < 2 + ch; ++y)
        for (int x = 0; x < cw; ++x) ++seen[o.at1(x, y) & 15];
    EXPECT_GT(seen[15], 0) << "the letter";
    EXPECT_GT(seen[1], seen[15]) << "on its background";
    EXPECT_EQ(seen[1] + seen[15], cw * ch);
    o.ovl(90, {3, 80, 0x4E, 'B'});
    EXPECT_EQ(o.at1(79 * cw, 2 + 2 * (ch + 5)), 4) << "row 3, column 80: the last cell";
    // A negative row is a row of window 1 too, above its first, and never the status line.
    o.ovl(90, {-1, 2, 0x20, ' '});
    EXPECT_EQ(o.at1(cw, 2 - 2 * (ch + 5)), 2);
    EXPECT_EQ(o.d.data().console.status[1], ' ') << "the status buffer is not written";
    int changed_outside = 0;
    const std::vector<uint16_t> after = o.screen();
    for (size_t i = 0; i < after.size(); ++i) {
        const int x = int(i % (kXmax + 1)) - kWindow1X, y = int(i / (kXmax + 1)) - kWindow1Y;
        changed_outside += after[i] != before[i] && !(x >= 0 && x < 80 * cw && y >= 2 - 2 * (ch + 5) && y < 2 + 3 * (ch + 5));
    }
    EXPECT_EQ(changed_outside, 0);
}

TEST(OverlayCodes, WindowOnesTextCursor) {
    Overlay o;
    const uint16_t window0_row = o.d.data().win0.text_cursor_row;
    o.d.set(262, 0x70);  // the cursor's attribute: light grey behind, so that its XOR shows in window 1
    o.ovl(92, {4, 7});
    const pc::FarPtr row = o.d.quarn.place_bytes({0, 0}), col = o.d.quarn.place_bytes({0, 0});
    o.ovl(91, {row.off, row.seg, col.off, 0, col.seg});
    EXPECT_EQ(o.d.m.mem().read16(row), 4);
    EXPECT_EQ(o.d.m.mem().read16(col), 7);
    EXPECT_EQ(o.d.data().win0.text_cursor_row, window0_row) << "window 0's cursor stays";
    EXPECT_EQ(o.d.data().win1.text_cursor_row, 4);
    const std::vector<uint16_t> before = o.screen();
    o.ovl(93, {2});
    EXPECT_NE(o.screen(), before) << "the block drawn";
    o.ovl(93, {0});
    EXPECT_EQ(o.screen(), before) << "and removed";
}

TEST(OverlayCodes, BevelCircleWithItsColoursExchanged) {
    Overlay o;
    o.d.set(1042, 14);
    o.d.set(1043, 5);
    o.ovl(103, {500, 300, 30, 0});
    EXPECT_EQ(o.at1(500, 270), 14) << "top: the light colour";
    EXPECT_EQ(o.at1(500, 330), 5) << "bottom: the dark colour";
    o.ovl(103, {500, 300, 30, 1});
    EXPECT_EQ(o.at1(500, 270), 5);
    EXPECT_EQ(o.at1(500, 330), 14);
}

// A crosshair placed over window 1 is removed over window 1, also by codes that run in window 0.
TEST(OverlayCodes, TheCursorInWindowOneGoesWithoutThePickBox) {
    Overlay o;
    const std::vector<uint16_t> clean = o.screen();
    o.d.set(1160, 1);
    o.d.call_args(22, {8000, 8000});
    const std::vector<uint16_t> with_box = o.screen();
    o.d.call(23);
    ASSERT_EQ(o.screen(), clean);
    o.ovl(88, {320, 200});
    EXPECT_EQ(o.d.get(1160), 0) << "the pick box off";
    EXPECT_NE(o.screen(), clean);
    o.d.call_args(22, {8000, 8000});  // moved into window 0: removed from window 1 first
    const std::vector<uint16_t> without_box = o.screen();
    EXPECT_NE(without_box, with_box) << "no pick box";
    o.d.call(23);
    EXPECT_EQ(o.screen(), clean) << "nothing left of either cursor";
    o.ovl(88, {320, 200});
    o.ovl(89);
    EXPECT_EQ(o.screen(), clean) << "API code 89";
    // A primitive of window 0 hides it first, over window 1.
    o.ovl(88, {100, 100});
    o.d.call_args(15, {1000, 1000, 20000, 15000, 0});
    Overlay line_only;
    line_only.d.call_args(15, {1000, 1000, 20000, 15000, 0});
    EXPECT_EQ(o.screen(), line_only.screen());
}

TEST(OverlayCodes, SavesCountOnlyWhatWasSavedAndReleased) {
    Overlay o;
    const uint16_t a = o.ovl(97, {0, 0, 99, 49}).ax, b = o.ovl(97, {100, 0, 199, 49}).ax;
    ASSERT_EQ(a, 1);
    ASSERT_EQ(b, 2);
    const gd::SaveAreaDescriptor& s = o.d.data().save_areas.area[0];
    EXPECT_EQ((std::vector<int>{s.x1, s.y1, s.x2, s.y2}), (std::vector<int>{190, 146, 290, 196})) << "origin added";
    EXPECT_EQ(o.overlay_saves(), 2);
    EXPECT_EQ(o.ovl(98, {a}).ax, 0);
    EXPECT_EQ(o.overlay_saves(), 1) << "two saves and one drop";
    for (int i = 0; i < 13; ++i) o.d.call_args(74, {0, 0, 3, 3});
    EXPECT_EQ(o.ovl(97, {0, 0, 9, 9}).ax, 0xFFFF) << "none free";
    EXPECT_EQ(o.overlay_saves(), 1) << "a failed save does not count";
    EXPECT_EQ(o.ovl(98, {0x55}).ax, 0xFFFE) << "a handle no area holds";
    EXPECT_EQ(o.overlay_saves(), 1);
    EXPECT_EQ(o.ovl(98, {b}).ax, 0);
    EXPECT_EQ(o.overlay_saves(), 0);
    EXPECT_EQ(o.ovl(98, {3}).ax, 0) << "an area of API code 74";
    EXPECT_EQ(o.overlay_saves(), 0) << "never below 0";
    o.ovl(97, {0, 0, 9, 9});
    o.d.call(1);
    EXPECT_EQ(o.overlay_saves(), 0) << "API code 1 gives every area up";
}

TEST(OverlayCodes, AnAreaOfWindowOnePutBackByNinetyNineAndNinetyEight) {
    Overlay o;
    const std::vector<uint16_t> before = o.screen();
    const uint16_t h = o.ovl(97, {0, 0, 299, 199}).ax;
    ASSERT_EQ(h, 1);
    o.window1_colour(4, 9);
    o.ovl(85, {-10, -10, 320, 220, 1});
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(o.ovl(99, {h}).ax, 0);
        EXPECT_EQ(o.at1(150, 100), before[size_t(kWindow1Y + 100) * (kXmax + 1) + kWindow1X + 150]);
        EXPECT_EQ(o.at1(310, 100), 9) << "outside the area";
        o.ovl(85, {0, 0, 299, 199, 1});
    }
    EXPECT_EQ(o.ovl(98, {h}).ax, 0);
    EXPECT_EQ(o.at1(150, 100), before[size_t(kWindow1Y + 100) * (kXmax + 1) + kWindow1X + 150]);
    EXPECT_EQ(o.d.data().save_areas.count, 0);
    EXPECT_FALSE(std::filesystem::exists(o.d.pc().drive_c() / "DAD$$$" / "GWIN_B.$$$"));
}

TEST(OverlayCodes, TheBlockCopyOfWindowOne) {
    Overlay o;
    o.window1_colour(4, 12);
    o.ovl(85, {10, 10, 29, 19, 1});
    o.window1_colour(4, 3);
    o.ovl(81, {12, 11});
    o.ovl(106, {10, 10, 29, 19});
    o.ovl(107, {100, 50});
    for (int y = 0; y <= 9; ++y)
        for (int x = 0; x <= 19; ++x) ASSERT_EQ(o.at1(100 + x, 50 + y), o.at1(10 + x, 10 + y)) << x << ", " << y;
    EXPECT_EQ(o.at1(102, 51), 3);
    EXPECT_EQ(o.d.get(1089), 1);
}

// Window 1 over the map, shown and hidden: the screen beneath comes back each time; with a save of the
// overlay's own, window 1's contents are kept while it is hidden and come back with it.
TEST(OverlayWindow, ShownAndHiddenOverTheMap) {
    for (const uint32_t xms_kb : {0u, 4096u}) {
        Overlay o(xms_kb);
        const char* storage = xms_kb ? "XMS" : "GWIN files";
        o.ovl(105, {1089, 1});
        const std::vector<uint16_t> map = o.screen();
        o.d.call(4);
        o.window1_colour(4, 1);
        o.ovl(85, {0, 0, 640, 475, 1});
        o.window1_colour(4, 14);
        o.ovl(85, {0, 0, 640, 475, 0});
        const char* text = "Window 1: the overlay text window";
        for (int i = 0; text[i]; ++i) o.ovl(90, {2, 3 + i, 0x1F, text[i]});
        o.ovl(82, {320, 300, 80, 7});
        o.window1_colour(4, 12);
        o.ovl(94, {100, 400, 250, 300, 200, 450});
        o.ovl(84, {0, 470, 640, 250, 2});
        o.d.set(1042, 15);
        o.d.set(1043, 8);
        o.ovl(103, {520, 120, 40, 0});
        const std::vector<uint16_t> shown = o.screen();
        if (xms_kb == 0) o.save_picture("overlay_window_shown.png");
        o.d.call(3);
        EXPECT_EQ(o.screen(), map) << storage << ": the map put back";

        o.ovl(97, {0, 0, 9, 9});  // an area of the overlay's own: window 1 is kept from now on
        o.d.call(4);
        o.ovl(85, {600, 20, 630, 40, 1});
        const std::vector<uint16_t> shown_again = o.screen();
        o.d.call(3);
        EXPECT_EQ(o.screen(), map) << storage;
        o.d.call(4);
        EXPECT_EQ(o.screen(), shown_again) << storage << ": window 1's contents came back";
        o.d.call(3);
        EXPECT_EQ(o.screen(), map) << storage;
        EXPECT_NE(shown, map);
    }
}

}  // namespace
