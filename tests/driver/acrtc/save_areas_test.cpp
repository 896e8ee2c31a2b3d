// Screen save areas (API codes 74, 75, 76) on the ARTIST-10 over the US states map: the rectangle a
// descriptor keeps, the fourteen handles, XMS and GWIN-file storage put back pixel for pixel at both depths,
// storage that fails, release and API code 1; the pull-down panel puts back what it covered.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/driver/acrtc/artist10_session.h"

namespace {

using gdtest::OnArtist10;
using gdtest::Step;

constexpr int kXmax = 1023, kYmax = 767;
constexpr uint32_t kSmallXmsKb = 1024;

struct Areas : OnArtist10 {
    explicit Areas(uint32_t xms_kb = 0, int bits_per_pixel = 4) : OnArtist10(xms_kb, {}, bits_per_pixel) {
        for (const Step& s : gdtest::script_calls(std::string(GD_EXAMPLES_DIR) + "/us-states.pcs")) run(s);
    }
    uint16_t save(int x1, int y1, int x2, int y2) { return d.call_args(74, {x1, y1, x2, y2}).ax; }
    uint16_t release(int h) { return d.call_args(75, {h}).ax; }
    uint16_t restore(int h) { return d.call_args(76, {h}).ax; }
    std::filesystem::path gwin(int handle) {
        return d.pc().drive_c() / "DAD$$$" / (std::string("GWIN_") + char('A' + handle) + ".$$$");
    }
    pc::Drive& drive_c() { return *d.pc().dos().drives().mapped('C'); }
    size_t xms_blocks() const { return xms ? xms->allocated().size() : 0; }

    // The pixels that differ from `before` inside (x1, y1)-(x2, y2) and from `around` outside it.
    int wrong_pixels(const std::vector<uint16_t>& before, const std::vector<uint16_t>& around, int x1, int y1,
                     int x2, int y2) const {
        const std::vector<uint16_t> now = screen();
        int wrong = 0;
        for (int y = 0; y <= kYmax; ++y)
            for (int x = 0; x <= kXmax; ++x) {
                const size_t i = size_t(y) * (kXmax + 1) + size_t(x);
                const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
                wrong += now[i] != (inside ? before[i] : around[i]);
            }
        return wrong;
    }
    // Where `now` differs from `then`: "x1,y1-x2,y2", or "none".
    static std::string differing(const std::vector<uint16_t>& now, const std::vector<uint16_t>& then) {
        int x1 = kXmax + 1, y1 = kYmax + 1, x2 = -1, y2 = -1;
        for (int y = 0; y <= kYmax; ++y)
            for (int x = 0; x <= kXmax; ++x)
                if (now[size_t(y) * (kXmax + 1) + size_t(x)] != then[size_t(y) * (kXmax + 1) + size_t(x)]) {
                    x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
                }
        if (x2 < 0) return "none";
        return std::to_string(x1) + "," + std::to_string(y1) + "-" + std::to_string(x2) + "," + std::to_string(y2);
    }
};

struct RectCase {
    const char* what;
    int x1, y1, x2, y2;
    int sx1, sy1, sx2, sy2;  // the descriptor's rectangle
    uint32_t bytes;
    uint16_t kilobytes;
};

TEST(SaveAreas, TheRectangleIsClampedOnAllSidesAndMadeEven) {
    const RectCase cases[] = {
        {"odd corners", 3, 5, 10, 20, 2, 4, 10, 20, 170, 1},
        {"negative x1 and y1", -7, -3, 12, 9, 0, 0, 12, 10, 13u * 11 + 11, 1},
        {"the whole screen, odd Xmax and Ymax", 0, 0, kXmax, kYmax, 0, 0, kXmax, kYmax, 1024u * 768, 769},
        {"beyond the screen", -100, -100, 5000, 5000, 0, 0, kXmax, kYmax, 1024u * 768, 769},
        {"one pixel at the far corner", kXmax, kYmax, kXmax, kYmax, 1022, 766, kXmax, kYmax, 4, 1},
    };
    Areas a(4096);
    for (const RectCase& c : cases) {
        const uint16_t h = a.save(c.x1, c.y1, c.x2, c.y2);
        ASSERT_EQ(h, 1) << c.what;
        const gd::SaveAreaDescriptor& s = a.d.data().save_areas.area[0];
        EXPECT_EQ((std::vector<int>{s.x1, s.y1, s.x2, s.y2}), (std::vector<int>{c.sx1, c.sy1, c.sx2, c.sy2})) << c.what;
        EXPECT_EQ(s.width, c.sx2 - c.sx1 + 1) << c.what;
        EXPECT_EQ(s.height, c.sy2 - c.sy1 + 1) << c.what;
        EXPECT_EQ(uint32_t{s.bytes}, c.bytes) << c.what;
        EXPECT_EQ(s.kilobytes, c.kilobytes) << c.what;
        ASSERT_EQ(a.xms->allocated().size(), 2u) << "the list's block and the area's";
        EXPECT_EQ(a.xms->allocated().back().size_kb, c.kilobytes) << c.what;
        a.release(h);
    }
    struct Empty {
        const char* what;
        int x1, y1, x2, y2;
    };
    for (const Empty& c : {Empty{"x1 beyond x2", 30, 10, 10, 20}, Empty{"y1 beyond y2", 10, 30, 20, 10},
                           Empty{"right of the screen", 2000, 0, 3000, 10}, Empty{"above the screen", 0, -50, 10, -10}}) {
        EXPECT_EQ(a.save(c.x1, c.y1, c.x2, c.y2), 0xFFFF) << c.what;
        EXPECT_EQ(a.d.data().save_areas.count, 0) << c.what;
    }
}

TEST(SaveAreas, FourteenHandlesThenNoneAndAFreedHandleIsTakenAgain) {
    Areas a;
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(a.save(10 * i, 10, 10 * i + 5, 15), i);
    EXPECT_EQ(a.save(0, 0, 4, 4), 0xFFFF) << "the fifteenth";
    EXPECT_FALSE(std::filesystem::exists(a.gwin(15)));
    EXPECT_EQ(a.release(5), 2 * 75) << "released: AX as the far entry handed it over";
    EXPECT_FALSE(std::filesystem::exists(a.gwin(5)));
    EXPECT_EQ(a.save(0, 0, 4, 4), 5) << "the lowest free handle";
    EXPECT_EQ(a.release(99), 0xFFFE);
    EXPECT_EQ(a.release(0), 2 * 75) << "handle 0: nothing";
    for (int i = 1; i <= 14; ++i) a.release(i);
    EXPECT_EQ(a.release(1), 0xFFFE) << "none saved";
    EXPECT_EQ(a.restore(1), 0) << "a handle no area holds";
    EXPECT_EQ(a.d.data().save_areas.count, 0);
}

struct RoundTrip {
    const char* what;
    uint32_t xms_kb;  // 0: GWIN files
    int bits_per_pixel;
};

TEST(SaveAreas, ASavedAreaIsPutBackPixelForPixelAsOftenAsAsked) {
    for (const RoundTrip& c : {RoundTrip{"GWIN file, 4 bits", 0, 4}, RoundTrip{"GWIN file, 8 bits", 0, 8},
                               RoundTrip{"XMS, 4 bits", 4096, 4}, RoundTrip{"XMS, 8 bits", 4096, 8}}) {
        Areas a(c.xms_kb, c.bits_per_pixel);
        const std::vector<uint16_t> before = a.screen();
        const uint16_t h = a.save(101, 99, 601, 501);  // kept as (100, 98) to (602, 502)
        ASSERT_EQ(h, 1) << c.what;
        EXPECT_EQ(std::filesystem::exists(a.gwin(h)), c.xms_kb == 0) << c.what;
        const uint16_t whole = a.save(0, 0, kXmax, kYmax);
        ASSERT_EQ(whole, 2) << c.what;
        for (int time = 1; time <= 2; ++time) {
            a.d.call(6);
            const std::vector<uint16_t> cleared = a.screen();
            ASSERT_NE(a.wrong_pixels(before, cleared, 100, 98, 602, 502), 0) << c.what << ": the screen was cleared";
            EXPECT_EQ(a.restore(h), 0) << c.what;
            EXPECT_EQ(a.wrong_pixels(before, cleared, 100, 98, 602, 502), 0) << c.what << ", restore " << time;
        }
        a.d.call(6);
        EXPECT_EQ(a.restore(whole), 0);
        EXPECT_EQ(a.screen(), before) << c.what << ": the whole screen";
        a.release(h);
        a.release(whole);
        EXPECT_FALSE(std::filesystem::exists(a.gwin(h))) << c.what << ": the file goes with the release";
        EXPECT_EQ(a.xms_blocks(), c.xms_kb ? 1u : 0u) << c.what << ": only the list's block stays";
    }
}

// Storage that fails or comes up short is no save: 0xFFFF, nothing stays behind, and the handle is free.
struct FailedSave {
    const char* what;
    uint32_t xms_kb;
    void (*fault)(Areas&);
    void (*mend)(Areas&);
};

TEST(SaveAreas, StorageThatFailsPartWayLeavesNothingBehind) {
    const FailedSave cases[] = {
        {"disk full", 0, [](Areas& a) { a.drive_c().free_bytes = 3000; }, [](Areas& a) { a.drive_c().free_bytes = 1 << 24; }},
        {"write fault", 0, [](Areas& a) { a.drive_c().failing_writes = 5; }, [](Areas& a) { a.drive_c().failing_writes = 0; }},
        {"XMS move fails: the file is not tried", 4096, [](Areas& a) { a.xms->fail_all_moves(true); },
         [](Areas& a) { a.xms->fail_all_moves(false); }},
    };
    for (const FailedSave& c : cases) {
        Areas a(c.xms_kb);
        const size_t blocks = a.xms_blocks();
        c.fault(a);
        EXPECT_EQ(a.save(0, 0, 511, 511), 0xFFFF) << c.what;
        EXPECT_FALSE(std::filesystem::exists(a.gwin(1))) << c.what;
        EXPECT_EQ(a.xms_blocks(), blocks) << c.what;
        EXPECT_EQ(a.d.data().save_areas.count, 0) << c.what;
        EXPECT_EQ(a.restore(1), 0) << c.what << ": no area to put back";
        EXPECT_EQ(a.release(1), 0xFFFE) << c.what;
        c.mend(a);
        EXPECT_EQ(a.save(0, 0, 511, 511), 1) << c.what << ": the handle is free again";
    }
}

TEST(SaveAreas, WithNoXmsAndNoSwapDirectoryNothingIsSaved) {
    OnArtist10 a(0, [](pc::Machine&) {});
    a.d.set(1110, 0);  // no display list, so no swap directory
    a.d.call(1);
    a.d.activate();
    a.d.call(2);
    a.d.call(3);
    std::filesystem::remove_all(a.d.pc().drive_c() / "DAD$$$");
    EXPECT_EQ(a.d.call_args(74, {0, 0, 100, 100}).ax, 0xFFFF);
    EXPECT_EQ(a.d.data().save_areas.count, 0);
}

// A restore whose storage cannot be read back draws nothing, answers 0xFFFF and keeps the area.
TEST(SaveAreas, ARestoreThatCannotReadDrawsNothingAndTheAreaStays) {
    struct Case {
        const char* what;
        uint32_t xms_kb;
        void (*fault)(Areas&);
        void (*mend)(Areas&);
    };
    const Case cases[] = {
        {"read fault on the last row", 0, [](Areas& a) { a.drive_c().failing_reads = pc::kAlways; },
         [](Areas& a) { a.drive_c().failing_reads = 0; }},
        {"one read fault", 0, [](Areas& a) { a.drive_c().failing_reads = 1; }, [](Areas&) {}},
        {"XMS move fails", 4096, [](Areas& a) { a.xms->fail_all_moves(true); }, [](Areas& a) { a.xms->fail_all_moves(false); }},
    };
    for (const Case& c : cases) {
        Areas a(c.xms_kb);
        const std::vector<uint16_t> before = a.screen();
        const uint16_t h = a.save(200, 200, 499, 399);
        ASSERT_EQ(h, 1) << c.what;
        a.d.call(6);
        const std::vector<uint16_t> cleared = a.screen();
        c.fault(a);
        EXPECT_EQ(a.restore(h), 0xFFFF) << c.what;
        EXPECT_EQ(a.screen(), cleared) << c.what << ": nothing drawn";
        EXPECT_EQ(a.d.data().save_areas.count, 1) << c.what << ": still saved";
        c.mend(a);
        EXPECT_EQ(a.restore(h), 0) << c.what;
        EXPECT_EQ(a.wrong_pixels(before, cleared, 200, 200, 500, 400), 0) << c.what;
        a.release(h);
    }
}

// The XMS driver holds the list's block and a few areas; the rest go to GWIN files.
TEST(SaveAreas, DeactivationAndDeinstallationReleaseEveryArea) {
    for (const bool deinstall : {false, true}) {
        Areas a(kSmallXmsKb);
        for (int i = 1; i <= 14; ++i) ASSERT_EQ(a.save(0, 0, 255, 255), i);  // 65 KB each
        EXPECT_GT(a.xms_blocks(), 2u) << "some in XMS";
        EXPECT_TRUE(std::filesystem::exists(a.gwin(14))) << "some in files";
        if (deinstall) {
            pc::Regs r = a.d.quarn.fresh_regs();
            r.ax = 1001;
            a.d.m.interrupt(0x79, r);
        } else {
            a.d.call(1);
        }
        EXPECT_EQ(a.xms->allocation_report(), "no XMS blocks allocated") << (deinstall ? "deinstalled" : "API code 1");
        for (int h = 1; h <= 14; ++h) EXPECT_FALSE(std::filesystem::exists(a.gwin(h))) << h;
    }
}

TEST(PullDown, ClosingItPutsBackTheScreenItCovered) {
    for (const uint32_t xms_kb : {0u, 4096u}) {
        Areas a(xms_kb);
        a.d.set(1163, 0xFFFF);  // the pull-down mode
        const std::vector<uint16_t> before = a.screen();
        a.d.call_args(21, {-1, 6});
        EXPECT_NE(a.screen(), before) << "the panel is drawn";
        const gd::PanelRecord& p = a.d.data().panels[gd::kPullDownPanel - 1];
        EXPECT_EQ(Areas::differing(a.screen(), before),
                  std::to_string(p.x1) + "," + std::to_string(p.y1) + "-" + std::to_string(p.x1 + p.width) + "," +
                      std::to_string(p.y1 + p.height))
            << "the panel reaches one pixel past its x2 and y2";
        EXPECT_EQ(a.d.data().save_areas.count, 1);
        a.d.call_args(21, {-2, 0});
        EXPECT_EQ(Areas::differing(a.screen(), before), "none") << (xms_kb ? "XMS" : "GWIN file");
        EXPECT_EQ(a.d.data().save_areas.count, 0);
        EXPECT_FALSE(std::filesystem::exists(a.gwin(1)));
    }
}

}  // namespace
