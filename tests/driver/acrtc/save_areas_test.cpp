// Screen save areas (API codes 74, 75, 76) on the ARTIST-10 over the US states map: the rectangle a
// descriptor keeps, the fourteen handles, XMS and GWIN-file storage put back pixel for pixel at both depths,
// storage that fails, release and API code 1; the pull-down panel puts back what it covered.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/acrtc/artist10.h"
#include "driver/clients/dos_client.h"
#include "driver/core/routine_calls.h"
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
    bool whole_screen;  // the whole screen saved and put back as well
};

TEST(SaveAreas, ASavedAreaIsPutBackPixelForPixelAsOftenAsAsked) {
    for (const RoundTrip& c : {RoundTrip{"GWIN file, 4 bits", 0, 4, true}, RoundTrip{"GWIN file, 8 bits", 0, 8, false},
                               RoundTrip{"XMS, 4 bits", 4096, 4, false}, RoundTrip{"XMS, 8 bits", 4096, 8, true}}) {
        Areas a(c.xms_kb, c.bits_per_pixel);
        const std::vector<uint16_t> before = a.screen();
        const uint16_t h = a.save(301, 199, 501, 351);  // kept as (300, 198) to (502, 352)
        ASSERT_EQ(h, 1) << c.what;
        EXPECT_EQ(std::filesystem::exists(a.gwin(h)), c.xms_kb == 0) << c.what;
        const uint16_t whole = c.whole_screen ? a.save(0, 0, kXmax, kYmax) : 0;
        ASSERT_EQ(whole, c.whole_screen ? 2 : 0) << c.what;
        for (int time = 1; time <= 2; ++time) {
            a.d.call(6);
            const std::vector<uint16_t> cleared = a.screen();
            ASSERT_NE(a.wrong_pixels(before, cleared, 300, 198, 502, 352), 0) << c.what << ": the screen was cleared";
            a.d.set(1181, 2);  // Quarn's row format for API code 56
            EXPECT_EQ(a.restore(h), 0) << c.what;
            EXPECT_EQ(a.d.get(1181), 0) << c.what << ": one byte a pixel, as the rows were saved";
            EXPECT_EQ(a.wrong_pixels(before, cleared, 300, 198, 502, 352), 0) << c.what << ", restore " << time;
        }
        if (c.whole_screen) {
            a.d.call(6);
            EXPECT_EQ(a.restore(whole), 0);
            EXPECT_EQ(a.screen(), before) << c.what << ": the whole screen";
            a.release(whole);
        }
        a.release(h);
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

// A back-end's own storage, as a board with memory of its own keeps areas: the save hook takes an area of
// up to 64 KB into a block of DOS memory whose address it keeps in the descriptor's spare field, and sets
// the routines that put it back and give it up; a larger area it declines, and XMS takes it.
namespace board_storage {
gd::SaveAreaDescriptor& descriptor_at(gd::Gd& g, uint16_t di) {
    return g.d.save_areas.area[(di - GD_FIELD(save_areas.area)) / sizeof(gd::SaveAreaDescriptor)];
}
pc::FarPtr row_at(const gd::SaveAreaDescriptor& a, uint16_t i) {
    return pc::FarPtr{uint16_t(a.board_address >> 16), uint16_t(i * a.width)};
}
void save(gd::Gd& g, pc::Regs& r) {
    gd::SaveAreaDescriptor& a = descriptor_at(g, r.di);
    const uint32_t bytes = uint32_t(a.width) * a.height;
    r.set_carry(true);
    if (r.ax != a.handle || bytes > 0xFFF0) return;
    const gd::dos::Result block = gd::dos::alloc_memory(g, uint16_t((bytes + 15) / 16));
    if (!block.ok) return;
    a.board_address = uint32_t(block.value) << 16;
    for (uint16_t i = 0; i < a.height; ++i)
        gd::backend_ops(g).read_pixel_row(g, a.x1, int16_t(a.y1 + i), a.width, row_at(a, i));
    a.restore = gd::board_routine(1);
    a.release = gd::board_routine(2);
    r.set_carry(false);
}
void restore(gd::Gd& g, pc::Regs& r) {
    const gd::SaveAreaDescriptor& a = descriptor_at(g, r.di);
    for (uint16_t i = 0; i < a.height; ++i)
        gd::backend_ops(g).write_pixel_row(g, a.x1, int16_t(a.y1 + i), a.width, row_at(a, i));
    r.set_carry(false);
}
void release(gd::Gd& g, pc::Regs& r) {
    gd::SaveAreaDescriptor& a = descriptor_at(g, r.di);
    gd::dos::free_memory(g, uint16_t(a.board_address >> 16));
    a.board_address = 0;
    r.set_carry(false);
}
void install(gd::Gd& g) {
    gd::kAcrtcBackEnd.ops->board_install_hook(g);
    g.d.hooks.area_save = gd::board_routine(0);
}
constexpr gd::Routine<gd::HookKind> kHooks[] = {{"board_area_save", save}};
constexpr gd::Routine<gd::SaveAreaKind> kRoutines[] = {
    {"none", nullptr}, {"board_area_restore", restore}, {"board_area_release", release}};

struct Driver {
    Driver() {
        ops.board_install_hook = install;
        backend.ops = &ops;
        board.routines = gd::RoutineSet{{}, kHooks, {}, {}, kRoutines};
        row.identity = "GDDBOARD";
        row.file_name = "GDDBOARD.EXE";
        row.backend = &backend;
        row.board = &board;
    }
    gd::BackEndOps ops = *gd::kAcrtcBackEnd.ops;
    gd::BackEnd backend = gd::kAcrtcBackEnd;
    gd::AcrtcBoardLayer board = gd::kArtist10Board;
    gd::DriverVariant row = programs::kGddart10;
};
}  // namespace board_storage

TEST(SaveAreas, TheBackEndsOwnStorageComesFirst) {
    for (const int bits : {4, 8}) {
        const board_storage::Driver variant;
        gdtest::DriverUnderTest d(variant.row);
        pc::AcrtcBoard& board = pc::attach_acrtc_board(d.m, *pc::find_acrtc_board_row("artist10"), {});
        pc::XmsConfig config;
        pc::Xms& xms = pc::Xms::install(d.m, config);
        d.activate();
        if (bits == 8) d.set(215, 0xFF);
        d.call(2);
        d.call(3);
        for (const Step& s : gdtest::script_calls(std::string(GD_EXAMPLES_DIR) + "/us-states.pcs"))
            d.call_args(s.code, s.args);
        const std::vector<uint16_t> before = *board.shown_indices();
        const size_t blocks = xms.allocated().size();
        auto largest_dos_block = [&] {
            pc::Regs r = d.quarn.fresh_regs();
            r.ax = 0x4800;
            r.bx = 0xFFFF;
            d.m.interrupt(0x21, r);
            return r.bx;
        };
        const uint16_t dos_free = largest_dos_block();
        const uint16_t h = d.call_args(74, {300, 200, 501, 349}).ax;
        ASSERT_EQ(h, 1);
        const gd::SaveAreaDescriptor& a = d.data().save_areas.area[0];
        EXPECT_NE(uint32_t{a.board_address}, 0u) << "kept where the hook put it";
        EXPECT_LT(largest_dos_block(), dos_free);
        EXPECT_EQ(xms.allocated().size(), blocks) << "no XMS block";
        EXPECT_FALSE(std::filesystem::exists(d.pc().drive_c() / "DAD$$$" / "GWIN_B.$$$"));
        const uint16_t whole = d.call_args(74, {0, 0, kXmax, kYmax}).ax;
        ASSERT_EQ(whole, 2);
        EXPECT_EQ(xms.allocated().size(), blocks + 1) << "declined by the hook, taken by XMS";
        d.call(6);
        EXPECT_EQ(d.call_args(76, {h}).ax, 0);
        const std::vector<uint16_t> now = *board.shown_indices();
        int wrong = 0;
        for (int y = 200; y <= 350; ++y)
            for (int x = 300; x <= 502; ++x) wrong += now[size_t(y) * 1024 + size_t(x)] != before[size_t(y) * 1024 + size_t(x)];
        EXPECT_EQ(wrong, 0) << bits << " bits";
        d.call(6);
        d.call_args(76, {whole});
        EXPECT_EQ(*board.shown_indices(), before) << bits << " bits";
        d.call_args(75, {h});
        EXPECT_EQ(largest_dos_block(), dos_free) << "given up by its release routine";
        d.call(1);
        EXPECT_EQ(xms.allocation_report(), "no XMS blocks allocated");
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
