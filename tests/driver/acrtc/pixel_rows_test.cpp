// Pixel rows on the simulated ARTIST-10: API codes 55 and 56 in every row format and at both depths, and
// the GD_SCAN service on int 7Ch as another program raises it between Quarn's calls. Rows are cut to the
// screen: nothing lands in frame memory off it, nor in the driver's data.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "driver/core/code_layout.h"
#include "driver/core/routine_calls.h"
#include "pc/hw/acrtc_board.h"
#include "tests/driver/driver_fixture.h"

namespace {

constexpr int kXmax = 1023, kYmax = 767;

// gddart10 on an ARTIST-10, active with graphics started and the drawing lock off; the screen painted with
// a pattern of colours so that a pixel written where it should not be shows.
struct Rows {
    // `full_screen`: window 0 is the whole screen, unscaled (parameter 1180 set before graphics start), so
    // that boxes land where a test paints them.
    explicit Rows(int bits_per_pixel = 4, bool full_screen = false)
        : board(pc::attach_acrtc_board(d.m, *pc::find_acrtc_board_row("artist10"), {})), scan_before(d.m.vector(0x7C)) {
        d.activate();
        if (bits_per_pixel == 8) d.set(215, 0xFF);
        if (full_screen) d.set(1180, 1);
        d.call(2);
        d.call(3);
    }

    gdtest::DriverUnderTest d;
    pc::AcrtcBoard& board;
    pc::FarPtr scan_before;  // int 7Ch before the driver was activated

    uint16_t at(int x, int y) const { return board.shown_index(x, y); }
    std::vector<uint16_t> screen() const { return *board.shown_indices(); }
    // Screen pixels x1..x2 of row y as hex digits.
    std::string row(int y, int x1, int x2) const {
        std::string s;
        for (int x = x1; x <= x2; ++x) s += "0123456789ABCDEF"[at(x, y) & 15];
        return s;
    }
    // A filled box in replace mode, in absolute screen pixels (the full-screen window).
    void paint(int x1, int y1, int x2, int y2, int colour) {
        d.set(221, 4);
        d.set(222, colour);
        d.call_args(17, {x1, y1, x2, y2, 1});
    }
    void stripes(int y1, int y2) {
        for (int x = 0; x < 64; ++x) paint(x * 4, y1, x * 4 + 3, y2, (x % 15) + 1);
    }

    pc::Regs write56(int x, int y, const std::vector<uint8_t>& bytes, uint16_t count) {
        pc::Regs r = d.quarn.fresh_regs();
        const pc::FarPtr p = d.quarn.place_bytes(bytes);
        r.bx = uint16_t(x);
        r.cx = uint16_t(y);
        r.dx = count;
        r.es = p.seg;
        r.si = p.off;
        return d.call(56, r);
    }
    pc::Regs write56(int x, int y, const std::vector<uint8_t>& bytes) {
        return write56(x, y, bytes, uint16_t(bytes.size()));
    }
    // API code 55 into a buffer of `count` bytes first filled with 0xEE.
    std::vector<uint8_t> read55(int x, int y, uint16_t count) {
        pc::Regs r = d.quarn.fresh_regs();
        const pc::FarPtr p = d.quarn.place_bytes(std::vector<uint8_t>(count, 0xEE));
        r.bx = uint16_t(x);
        r.cx = uint16_t(y);
        r.dx = count;
        r.es = p.seg;
        r.di = p.off;
        d.call(55, r);
        std::vector<uint8_t> out(count);
        for (uint16_t i = 0; i < count; ++i) out[i] = d.m.mem().read8(p + i);
        return out;
    }
    pc::Regs scan(pc::Regs r) {
        d.m.interrupt(0x7C, r);
        return r;
    }
    pc::Regs scan_ax(uint16_t ax) {
        pc::Regs r = d.quarn.fresh_regs();
        r.ax = ax;
        return scan(r);
    }
    const gd::WindowState& win() { return d.data().win; }
};

// Everything a row call could reach besides its row: the driver's data segment and the whole of frame memory.
struct Snapshot {
    std::vector<uint8_t> data;
    std::vector<uint16_t> frame;
    static Snapshot of(Rows& s) {
        Snapshot n;
        const uint16_t ds = s.d.ds;
        for (uint32_t i = 0; i < 0x10000; ++i) n.data.push_back(s.d.m.mem().read8(pc::FarPtr{ds, uint16_t(i)}));
        const pc::VideoMemory& vm = s.board.chip().memory();
        for (uint32_t a = 0; a < vm.size(); ++a) n.frame.push_back(vm.read(a));
        return n;
    }
};
// Words of frame memory that differ between two snapshots.
std::vector<uint32_t> changed_words(const Snapshot& a, const Snapshot& b) {
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < a.frame.size(); ++i)
        if (a.frame[i] != b.frame[i]) out.push_back(i);
    return out;
}

TEST(PixelRows, FourBitsPerPixelWriteTheLowNibbleOfEachByteFromAnyStartAndCount) {
    Rows s(4, true);
    for (int x = 1; x <= 3; ++x) {
        for (uint16_t n = 1; n <= 6; ++n) {
            const int y = 100 + x * 10 + n;
            s.paint(0, y, 15, y, 6);
            s.write56(x, y, std::vector<uint8_t>(n, 0x1F));
            const std::string want = std::string(size_t(x), '6') + std::string(n, 'F') + std::string(size_t(16 - x - n), '6');
            EXPECT_EQ(s.row(y, 0, 15), want) << "x " << x << " n " << n;
            EXPECT_EQ(s.read55(x, y, n), std::vector<uint8_t>(n, 0x0F)) << "x " << x << " n " << n;
            EXPECT_EQ(s.read55(0, y, 1), std::vector<uint8_t>{6}) << "the pixel left of the row";
        }
    }
}

TEST(PixelRows, EightBitsPerPixelPackTwoPixelsAWordWhateverTheColourMask) {
    Rows s(8, true);
    s.d.set(215, 0x0F);  // 16 colours on a board running 8 bits per pixel
    const std::vector<uint8_t> bytes{0x1F, 0xA5, 0x03, 0xFF, 0x40, 0x0C, 0x77};
    for (int x : {0, 1, 2, 3}) {
        const int y = 200 + x;
        s.paint(0, y, 15, y, 9);
        s.write56(x, y, bytes);
        EXPECT_EQ(s.read55(x, y, uint16_t(bytes.size())), bytes) << "x " << x;
        for (size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(s.at(x + int(i), y), bytes[i]) << x << " " << i;
        EXPECT_EQ(s.at(x + int(bytes.size()), y), 9) << "x " << x << ": the pixel behind the row";
    }
}

TEST(PixelRows, FullScreenRowsEndAtTheScreensEdges) {
    struct Case {
        const char* what;
        int x, y;
        uint16_t count;
        int first, last;  // the pixels of row y that change (first > last: none)
    };
    const Case cases[] = {
        {"ten pixels of twenty up to Xmax", kXmax - 9, 300, 20, kXmax - 9, kXmax},
        {"three pixels left of the screen", -3, 301, 8, 0, 4},
        {"below Ymax", 10, kYmax + 1, 8, 1, 0},
        {"a count of 0xFFFF", 1000, 302, 0xFFFF, 1000, kXmax},
    };
    for (const Case& c : cases) {
        Rows s;
        const Snapshot before = Snapshot::of(s);
        const std::vector<uint16_t> shown = s.screen();
        s.d.set(1180, 1);
        s.write56(c.x, c.y, std::vector<uint8_t>(c.count == 0xFFFF ? 64 : c.count, 0x0B), c.count);
        const Snapshot after = Snapshot::of(s);
        size_t changed = 0;
        const std::vector<uint16_t> now = s.screen();
        for (int y = 0; y <= kYmax; ++y)
            for (int x = 0; x <= kXmax; ++x) {
                const bool in_row = y == c.y && x >= c.first && x <= c.last;
                const uint16_t v = now[size_t(y) * (kXmax + 1) + size_t(x)];
                if (in_row) EXPECT_EQ(v, 0x0B) << c.what << " " << x;
                else if (v != shown[size_t(y) * (kXmax + 1) + size_t(x)]) ++changed;
            }
        EXPECT_EQ(changed, 0u) << c.what;
        // Frame memory off the screen is as it was: only words of the row changed.
        for (uint32_t w : changed_words(before, after)) EXPECT_LT(w, uint32_t(kYmax + 1) * 0x100) << c.what;
    }
}

TEST(PixelRows, WindowRowsAddTheOriginUnlessTheAbsoluteRowsFlagIsSet) {
    Rows s;
    const gd::WindowState w = s.win();
    s.write56(5, 7, {1, 2, 3});
    EXPECT_EQ(s.row(w.origin_y + 7, w.origin_x + 5, w.origin_x + 7), "123");
    EXPECT_EQ(s.read55(5, 7, 3), (std::vector<uint8_t>{1, 2, 3}));
    s.d.set(119, 2);  // tested for non-zero
    s.write56(5, 7, {4, 5});
    EXPECT_EQ(s.row(7, 5, 6), "45");
    EXPECT_EQ(s.read55(5, 7, 2), (std::vector<uint8_t>{4, 5}));
}

TEST(PixelRows, BitRowsDrawTheWindowColourOverThePictureAndColumnsOneByteARow) {
    Rows s(4, true);
    s.stripes(400, 420);
    s.d.set(222, 0x0E);
    s.d.set(1181, 3);
    // Twelve pixels: only the first whole byte is written; a zero byte leaves its pixels.
    s.write56(8, 400, {0xA1, 0xFF}, 12);
    s.write56(8, 401, {0x00, 0x81}, 16);
    EXPECT_EQ(s.row(400, 8, 23), "E3E3444E55556666");
    EXPECT_EQ(s.row(401, 8, 23), "33334444E555666E");
    EXPECT_EQ(s.read55(8, 400, 8), (std::vector<uint8_t>{14, 3, 14, 3, 4, 4, 4, 14}));
    EXPECT_EQ(s.d.get(1181), 3) << "Quarn's row format stays";
    // Column rows: one byte for each row of an eight-pixel-wide column.
    s.d.set(1181, 2);
    s.write56(16, 410, {0x80, 0x01, 0x00, 0xF0}, 4);
    EXPECT_EQ(s.row(410, 16, 23), "E5556666");
    EXPECT_EQ(s.row(411, 16, 23), "5555666E");
    EXPECT_EQ(s.row(412, 16, 23), "55556666");
    EXPECT_EQ(s.row(413, 16, 23), "EEEE6666");
    // At the screen's left edge a bit row loses only the pixels off the screen.
    s.d.set(1181, 3);
    s.write56(-4, 415, {0xFF}, 8);
    EXPECT_EQ(s.row(415, 0, 7), "EEEE2222");
}

TEST(PixelRows, AnArrowCursorMovedAfterABitRowPutsBackEveryPixel) {
    Rows s(4, true);
    s.stripes(500, 540);
    s.d.set(1181, 3);
    s.write56(16, 505, {0xF0, 0x0F}, 16);
    const std::vector<uint16_t> before = s.screen();
    auto hook = [&](bool on, int x, int y) {
        gd::Gd g = s.d.enter();
        // The graphics cursor's position as the cursor code sets it before the hook runs: no entry of its own.
        g.d.cursor_x = int16_t(x);
        g.d.cursor_y = int16_t(y);
        pc::Regs r = g.call_regs(0);
        gd::call_hook(g, on ? g.d.hooks.cursor_on : g.d.hooks.cursor_off, r);
    };
    hook(true, 10, 500);
    EXPECT_NE(s.screen(), before);
    hook(false, 10, 500);
    hook(true, 30, 510);
    hook(false, 30, 510);
    EXPECT_EQ(s.screen(), before);
    EXPECT_EQ(s.d.get(1181), 3);
}

TEST(GdScan, TheHandlerStandsBehindItsMarkerFromApiCode0ToApiCode1) {
    Rows s;
    const pc::FarPtr h = s.d.m.vector(0x7C);
    EXPECT_EQ(h, (pc::FarPtr{s.d.cs, gd::code::kScanHandler}));
    std::string marker;
    for (int i = -7; i < 0; ++i) marker += char(s.d.m.mem().read8(pc::FarPtr{h.seg, uint16_t(h.off + i)}));
    EXPECT_EQ(marker, "GD_SCAN");
    s.d.call(1);
    EXPECT_EQ(s.d.m.vector(0x7C), s.scan_before) << "the vector found at API code 0 is back";
    pc::Regs r = s.d.quarn.fresh_regs();
    r.ax = 0;
    r.bx = 0x1234;
    EXPECT_EQ(s.scan(r).bx, 0x1234) << "no driver answers while it is inactive";
    s.d.call(0);
    s.d.call(0);  // a second activation takes nothing over twice
    EXPECT_EQ(s.d.m.vector(0x7C), h);
    s.d.call(1);
    EXPECT_EQ(s.d.m.vector(0x7C), s.scan_before);
}

TEST(GdScan, DeinstallingAnActiveCopyGivesTheVectorBack) {
    Rows s;
    ASSERT_EQ(s.d.m.vector(0x7C).seg, s.d.cs);
    const pc::ProgramRun run = s.d.pc().run("GDDART10");
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_EQ(s.d.m.vector(0x7C), s.scan_before);
}

TEST(GdScan, TheQueryAnswersTheWindowAndTheColourMaskUnlessDrawingIsLocked) {
    Rows s;
    pc::Regs in = s.d.quarn.fresh_regs();
    in.ax = 0;
    in.di = 0x5555;
    in.bp = 0x6666;
    const pc::Regs out = s.scan(in);
    EXPECT_EQ(out.ax, 0);
    EXPECT_EQ(out.bx, uint16_t(s.win().clip_x2));
    EXPECT_EQ(out.cx, uint16_t(s.win().clip_y2));
    EXPECT_EQ(out.dx, 0x0F);
    EXPECT_EQ(out.si, 0);
    EXPECT_EQ(out.di, 0x5555);
    EXPECT_EQ(out.bp, 0x6666);
    EXPECT_EQ(out.es, in.es);
    s.d.call(4);  // drawing locked
    in.bx = 0x4444;
    const pc::Regs locked = s.scan(in);
    EXPECT_EQ(locked.ax, 2);
    EXPECT_EQ(locked.bx, 0x4444);
    EXPECT_EQ(s.scan_ax(9).ax, 0) << "an unknown service";
}

TEST(GdScan, ServiceOneReadsAWindowRowAsTheMonitorShowsIt) {
    Rows s;
    const gd::WindowState w = s.win();
    s.stripes(w.origin_y + 3, w.origin_y + 3);
    const uint16_t width = uint16_t(w.clip_x2);
    for (int row : {3, -2}) {
        pc::Regs r = s.d.quarn.fresh_regs();
        const pc::FarPtr buf = s.d.quarn.place_bytes(std::vector<uint8_t>(width, 0xEE));
        r.ax = 1;
        r.bx = uint16_t(row);
        r.es = buf.seg;
        r.di = buf.off;
        EXPECT_EQ(s.scan(r).ax, 0) << row;
        for (uint16_t i = 0; i < width; ++i)
            ASSERT_EQ(s.d.m.mem().read8(buf + i), s.at(w.origin_x + i, w.origin_y + row)) << row << " " << i;
    }
    pc::Regs below = s.d.quarn.fresh_regs();
    below.ax = 1;
    below.bx = uint16_t(w.clip_y2 + 1);
    EXPECT_EQ(s.scan(below).ax, 0xFFFF);
}

TEST(GdScan, RowWritesOutsideTheWindowAnswerOneAndWriteNothing) {
    struct Case {
        const char* what;
        uint16_t service;
        int x, y;  // window relative; 9999: the window's clip x2 (for x) or clip y2 + 1 (for y)
        uint16_t count;
        uint16_t ax;
        bool writes;
    };
    const Case cases[] = {
        {"x = -5", 2, -5, 10, 4, 1, false},
        {"y = -1", 2, 10, -1, 4, 1, false},
        {"bits at x = -5", 3, -5, 10, 8, 1, false},
        {"below the window", 2, 10, 9999, 4, 1, false},
        {"x = clip x2: in range, but no pixel", 2, 9999, 10, 4, 0, false},
        {"a count of 0xFFFF is cut at the window's edge", 2, 880, 10, 0xFFFF, 0, true},
        {"bits, a count of 0xFFFF", 3, 880, 11, 0xFFFF, 0, true},
    };
    for (const Case& c : cases) {
        Rows s;
        const gd::WindowState w = s.win();
        const int x = c.x == 9999 ? w.clip_x2 : c.x;
        const int y = c.y == 9999 ? w.clip_y2 + 1 : c.y;
        const Snapshot before = Snapshot::of(s);
        pc::Regs r = s.d.quarn.fresh_regs();
        // The source lies past 1 MiB: FFFF:0010 wraps to the foot of memory, the vector table.
        r.ax = c.service;
        r.bx = uint16_t(x);
        r.cx = uint16_t(y);
        r.dx = c.count;
        r.es = 0xFFFF;
        r.si = 0x0010;
        EXPECT_EQ(s.scan(r).ax, c.ax) << c.what;
        const Snapshot after = Snapshot::of(s);
        // A refused call leaves the driver's data as it was; a write changes only its working words.
        if (!c.writes) {
            EXPECT_TRUE(before.data == after.data) << c.what << ": the driver's data as it was";
        }
        const std::vector<uint32_t> changed = changed_words(before, after);
        if (!c.writes) {
            EXPECT_TRUE(changed.empty()) << c.what;
        }
        for (uint32_t a : changed) {
            // At 4 bits per pixel a row is 0x100 words; word k holds pixels 4k..4k+3.
            EXPECT_EQ(a / 0x100, uint32_t(w.origin_y + y)) << c.what << ": a word of the row";
            EXPECT_GE(int(a % 0x100) * 4 + 3, w.origin_x + x) << c.what;
            EXPECT_LT(int(a % 0x100) * 4, w.origin_x + w.clip_x2) << c.what << ": inside the window";
        }
        if (c.writes) {
            EXPECT_FALSE(changed.empty()) << c.what;
        }
        EXPECT_EQ(s.d.get(1181), 0) << c.what << ": the row format put back";
    }
}

}  // namespace
