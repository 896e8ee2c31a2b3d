// gddztalix's start: the probe at install, the timing choice of API code 2 from the patch area, one- and
// two-screen operation, the picture switch behind the drawing lock, the DAC and the palette codes.
#include <gtest/gtest.h>

#include <string>

#include "ztalix_session.h"

namespace {

using gdtest::ZtalixSession;
using gdtest::ZtalixSetup;

constexpr uint16_t kXmax = 1000, kYmax = 1001, kColourMask = 215, kDualScreen = 106, kDualScreen2 = 107;
constexpr uint16_t kScreenRelease = 1143, kDrawingLock = 105, kOverlayMode = 1089;

TEST(ZtalixInstall, WithoutTheBoardEndsWithExitCode3AndStaysNothing) {
    ZtalixSession s(ZtalixSetup{.board = false});
    EXPECT_TRUE(s.install.started);
    EXPECT_FALSE(s.install.resident);
    EXPECT_EQ(s.install.exit_code, 3);
    EXPECT_NE(s.install.output.find("zant TALIX          8x14 or 12x20 Font"), std::string::npos) << s.install.output;
    EXPECT_EQ(s.install.output.find("Installed"), std::string::npos);
    // Nothing resident: a second start probes again and ends the same way.
    const pc::ProgramRun again = s.pc.run("GDDTALIX");
    EXPECT_EQ(again.exit_code, 3);
    EXPECT_EQ(again.output.find("Deinstalled"), std::string::npos);
}

TEST(ZtalixInstall, WithTheBoardStaysResidentAndDescribesItself) {
    ZtalixSession s;
    ASSERT_TRUE(s.install.resident) << s.install.output;
    EXPECT_EQ(s.install.exit_code, 2);
    EXPECT_NE(s.install.output.find("DISPLAYLIST DRIVER  1024x768/1280x1024"), std::string::npos);
    s.call(0);
    EXPECT_EQ(s.get(kXmax), 1024);
    EXPECT_EQ(s.get(kYmax), 768);
    EXPECT_EQ(s.get(kColourMask), 255);
    EXPECT_EQ(s.get(kDualScreen), 0);
    EXPECT_EQ(s.get(kScreenRelease), 0);
    EXPECT_EQ(s.get(kDrawingLock), 0xFFFF);
    EXPECT_EQ(s.get(1500), 0);  // the HD63484 register image is not in this driver's table
    // The patch area in the resident data: count 0 as built, slot 0 the 1024 x 768 timing.
    ZtalixSession built(ZtalixSetup{.timings = {gdtest::timing_1024()}, .count = 0});
    const reg8514::PatchArea a = built.patch_area();
    EXPECT_EQ(a.header.count, 0);
    EXPECT_EQ(a.header.capacity, 8);
    EXPECT_EQ(a.slots[0].h_total, 0x00A3);
    EXPECT_EQ(a.trailer.chosen_timing, 0);
}

TEST(ZtalixStart, TimingChoiceFromThePatchArea) {
    using T = reg8514::PatchTiming;
    auto bpp4 = [] {
        T t = gdtest::timing_1024();
        t.bits_per_pixel = 4;
        return t;
    };
    auto w1152 = [] {
        T t = gdtest::timing_1024();
        t.width = 1152;
        t.height = 864;
        return t;
    };
    struct Case {
        const char* name;
        std::vector<T> timings;
        std::optional<uint16_t> count;
        uint16_t xmax, ymax;  // asked for through API code 30 (0: as at load)
        uint16_t api2;
        int chosen_slot;      // -1: chosen_timing 0
        uint16_t got_xmax;
    };
    const Case cases[] = {
        {"count 0", {gdtest::timing_1024()}, 0, 0, 0, 0xFFFF, -1, 1024},
        {"as at load", {gdtest::timing_1024(), gdtest::timing_1280()}, {}, 0, 0, 0, 0, 1023},
        {"1023 x 767", {gdtest::timing_1024()}, {}, 1023, 767, 0, 0, 1023},
        {"1279 x 1023", {gdtest::timing_1024(), gdtest::timing_1280()}, {}, 1279, 1023, 0, 1, 1279},
        {"1280 x 1024", {gdtest::timing_1024(), gdtest::timing_1280()}, {}, 1280, 1024, 0, 1, 1279},
        {"lower of two", {gdtest::timing_1280(), gdtest::timing_1024(), gdtest::timing_1024()}, {}, 0, 0, 0, 1, 1023},
        {"4 bits skipped", {bpp4(), gdtest::timing_1024()}, {}, 0, 0, 0, 1, 1023},
        {"no such size", {gdtest::timing_1280()}, {}, 0, 0, 0xFFFF, -1, 1024},
        {"1152 found, refused", {w1152()}, {}, 1152, 864, 0xFFFF, 0, 1152},
        {"count 9 reads 8 slots", {bpp4(), bpp4(), bpp4(), bpp4(), bpp4(), bpp4(), bpp4(), gdtest::timing_1024()}, 9, 0, 0, 0, 7, 1023},
        {"count 9, none of 8", {bpp4(), bpp4(), bpp4(), bpp4(), bpp4(), bpp4(), bpp4(), bpp4()}, 9, 0, 0, 0xFFFF, -1, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZtalixSession s(ZtalixSetup{.screens = 1, .timings = c.timings, .count = c.count});
        ASSERT_TRUE(s.install.resident);
        s.call(0);
        if (c.xmax) {
            s.set(kXmax, c.xmax);
            s.set(kYmax, c.ymax);
        }
        EXPECT_EQ(s.call(2).ax, c.api2);
        const reg8514::PatchArea a = s.patch_area();
        const uint16_t want = c.chosen_slot < 0 ? 0 : uint16_t(s.patch_offset + reg8514::patch_slot_offset(size_t(c.chosen_slot)));
        EXPECT_EQ(a.trailer.chosen_timing, want);
        EXPECT_EQ(s.get(kXmax), c.got_xmax);
    }
}

TEST(ZtalixStart, AStartAfterAStartFindsTheSameSlot) {
    ZtalixSession s;
    s.call(0);
    ASSERT_EQ(s.call(2).ax, 0);
    EXPECT_EQ(s.get(kXmax), 1023);
    EXPECT_EQ(s.get(kYmax), 767);
    const uint16_t chosen = s.patch_area().trailer.chosen_timing;
    ASSERT_EQ(s.call(2).ax, 0);
    EXPECT_EQ(s.patch_area().trailer.chosen_timing, chosen);
}

TEST(ZtalixStart, WithoutAnAcceptedTimingTheDisplayIsNeverProgrammed) {
    // Count 0 and talpatch's 7 in chosen_timing: API code 2 fails, API code 3 changes only the lock word.
    ZtalixSession s(ZtalixSetup{.count = 0, .chosen_timing = 7});
    s.call(0);
    s.board->clear_writes();
    EXPECT_EQ(s.call(2).ax, 0xFFFF);
    EXPECT_EQ(s.patch_area().trailer.chosen_timing, 7);
    s.call(3);
    EXPECT_EQ(s.get(kDrawingLock), 0);
    EXPECT_EQ(s.crt_writes(), 0u);
    EXPECT_EQ(s.writes_to(0x4AE8), 0u);  // ADVFUNC_CNTL
    EXPECT_FALSE(s.board_shows_own());
    s.call(4);
    EXPECT_EQ(s.crt_writes(), 0u);
    EXPECT_NE(s.get(kDrawingLock), 0);
}

TEST(ZtalixStart, Port5AE8ChoosesOneOrTwoScreens) {
    struct Case {
        uint8_t screens;
        uint16_t dual, release;
        bool programmed_in_api2;
    };
    for (const Case c : {Case{0, 0xFFFF, 0, true}, Case{1, 0, 0xFFFF, false}, Case{2, 0, 0xFFFF, false},
                         Case{3, 0xFFFF, 0, true}}) {
        SCOPED_TRACE(int(c.screens));
        ZtalixSession s(ZtalixSetup{.screens = c.screens});
        s.call(0);
        s.board->clear_writes();
        ASSERT_EQ(s.call(2).ax, 0);
        EXPECT_EQ(s.get(kDualScreen), c.dual);
        EXPECT_EQ(s.get(kDualScreen2), c.dual);
        EXPECT_EQ(s.get(kScreenRelease), c.release);
        // Two screens: the board's picture stays after API code 2; one screen: the VGA's is back.
        EXPECT_EQ(s.board_shows_own(), c.programmed_in_api2);
        EXPECT_NE(s.get(kDrawingLock), 0);
        EXPECT_GT(s.crt_writes(), 0u);  // one screen: the picture was on while API code 2 drew the screen
        s.call(3);
        EXPECT_TRUE(s.board_shows_own());
        EXPECT_EQ(s.get(kDrawingLock), 0);
        EXPECT_EQ(s.board_picture().width, 1024);
        EXPECT_EQ(s.board_picture().height, 768);
    }
}

TEST(ZtalixScreens, LockOnTwiceSwitchesOnceAndTheDrawingComesBack) {
    ZtalixSession s;
    s.call(0);
    s.call(2);
    s.call(3);
    ASSERT_TRUE(s.board_shows_own());
    s.board->clear_writes();
    s.call(4);
    EXPECT_FALSE(s.board_shows_own());
    const size_t switches = s.writes_to(0x4AE8);
    EXPECT_EQ(switches, 1u);
    s.call(4);
    EXPECT_EQ(s.writes_to(0x4AE8), switches);
    s.call(3);
    EXPECT_TRUE(s.board_shows_own());
}

TEST(ZtalixScreens, PaletteSurvivesTheVgaPictureAndIsKeptWhileItIsShown) {
    ZtalixSession s;
    s.call(0);
    s.call(2);
    s.call(3);
    s.call_args(32, {200, 0x3412, 0x56});  // BL index, CL red, CH green, DL blue
    s.call(4);
    // The VGA picture shows through the board's DAC, loaded with the VGA's colours.
    EXPECT_EQ(s.board->dac().entry(7).red, 42);
    // In overlay mode the palette codes pass the gate while the lock is on: they work on DacSaveBuffer.
    s.set(kOverlayMode, 1);
    s.call_args(32, {201, 0x0201, 0x03});
    pc::Regs r = s.fresh();
    const pc::FarPtr rgb = s.quarn->place_bytes({0, 0, 0});
    r.bx = 201;
    r.es = rgb.seg;
    r.si = rgb.off;
    s.call(33, r);
    EXPECT_EQ(s.pc.machine().mem().read8(rgb), 1);
    EXPECT_EQ(s.pc.machine().mem().read8(rgb + 2), 3);
    s.set(kOverlayMode, 0);
    s.call(3);
    const pc::PaletteDac& dac = s.board->dac();
    EXPECT_EQ(dac.entry(200), (pc::PaletteDac::Entry{0x12, 0x34, 0x56}));
    EXPECT_EQ(dac.entry(201), (pc::PaletteDac::Entry{1, 2, 3}));
    // API code 33 gives the DAC's bytes as stored for any index.
    r.bx = 0x0300 | 200;
    s.call(33, r);
    EXPECT_EQ(s.pc.machine().mem().read8(rgb), 0x12);
    EXPECT_EQ(s.pc.machine().mem().read8(rgb + 1), 0x34);
}

TEST(ZtalixScreens, AClearWhileTheVgaIsShownBringsTheDrawingBack) {
    ZtalixSession s;
    s.call(0);
    s.call(2);
    s.set(kOverlayMode, 1);  // output codes pass while the lock is on
    ASSERT_FALSE(s.board_shows_own());
    s.call(6);
    EXPECT_TRUE(s.board_shows_own());
    EXPECT_EQ(s.get(kDrawingLock), 0);
}

TEST(ZtalixScreens, Api1ReleasesTheScreenByBit0Of1143) {
    struct Case {
        uint16_t release;
        bool vga_after;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{0xFFFF, true}}) {
        SCOPED_TRACE(c.release);
        ZtalixSession s(ZtalixSetup{.screens = 3});
        s.call(0);
        s.call(2);
        s.call(3);
        s.set(kScreenRelease, c.release);
        s.call(1);
        EXPECT_EQ(!s.board_shows_own(), c.vga_after);
    }
    // One screen: API code 1's lock on has shown the VGA picture already.
    ZtalixSession one;
    one.call(0);
    one.call(2);
    one.call(3);
    one.call(1);
    EXPECT_FALSE(one.board_shows_own());
}

}  // namespace
