// gddztalix draws through the 8514/A engine: Quarn's primitives after API codes 0, 2, 3 and 5 land as
// pixels of the board's video memory (1024 x 768, window 0 of the default layout: a list coordinate of
// 32 n is window pixel n at zoom-all).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/core/variant.h"
#include "programs/drivers.h"
#include "ztalix_session.h"

namespace {

using gdtest::ZtalixSession;

constexpr int kList = 32;
constexpr uint16_t kWriteMode = 221, kColour = 222, kRowFormat = 1181;

// gddztalix drawing at 1024 x 768 in one-screen operation, the drawing window cleared.
struct Drawing {
    ZtalixSession s;
    int ox = 0, oy = 0;
    Drawing() {
        s.call(0);
        s.call(2);
        s.call(3);
        s.call(5);
        const gd::WindowState& w = s.data().win;
        ox = w.origin_x;
        oy = w.origin_y;
    }
    void mode(int m) { s.set(kWriteMode, uint16_t(m)); }
    void colour(int c) { s.set(kColour, uint16_t(c)); }
    void line(int x1, int y1, int x2, int y2, int style = 0) {
        s.call_args(15, {x1 * kList, y1 * kList, x2 * kList, y2 * kList, style});
    }
    void box(int x1, int y1, int x2, int y2, bool filled) {
        s.call_args(17, {x1 * kList, y1 * kList, x2 * kList, y2 * kList, filled ? 1 : 0});
    }
    void circle(int x, int y, int r, int style) { s.call_args(13, {x * kList, y * kList, r * kList, style}); }
    uint8_t at(int x, int y) const { return s.board->shown_index(ox + x, oy + y); }
    std::string row(int y, int x1, int x2) const {
        std::string t;
        for (int x = x1; x <= x2; ++x) t += "0123456789ABCDEF"[at(x, y) & 15];
        return t;
    }
    int lit(int x1, int y1, int x2, int y2) const {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += at(x, y) != 0;
        return n;
    }
};

TEST(ZtalixDrawing, LinesFollowTheLineStyleAndTheWriteModesMix) {
    struct Case {
        const char* what;
        int mode;
        int x1, x2, style;
        std::string want;  // row 10 from x 9 to 21
    };
    const Case cases[] = {
        {"solid, both ends", 4, 10, 20, 0, "0777777777770"},
        {"dashed from the first end", 4, 10, 20, 1, "0707070707070"},
        {"dashed, drawn from the right", 4, 20, 10, 1, "0707070707070"},
    };
    for (const Case& c : cases) {
        Drawing d;
        d.mode(c.mode);
        d.line(c.x1, 10, c.x2, 10, c.style);
        EXPECT_EQ(d.row(10, 9, 21), c.want) << c.what;
    }
    // Write mode 9 is write mode 1 (erase): only the low three bits pick the mix.
    Drawing d;
    d.line(10, 10, 20, 10);
    d.mode(9);
    d.line(12, 10, 14, 10);
    EXPECT_EQ(d.row(10, 9, 21), "0770007777770");
    d.mode(3);
    d.line(10, 10, 20, 10);
    EXPECT_EQ(d.row(10, 9, 21), "0007770000000");
    // dx = dy: y is the major axis, the diagonal drawn whole.
    d.mode(4);
    d.line(30, 30, 35, 35);
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(d.at(30 + i, 30 + i), 7) << i;
}

TEST(ZtalixDrawing, FilledBoxesAreOneRectangleFill) {
    Drawing d;
    d.colour(3);
    d.box(20, 16, 10, 10, true);
    EXPECT_EQ(d.row(13, 9, 21), "0333333333330");
    EXPECT_EQ(d.row(9, 9, 21), "0000000000000");
}

// The driver of a Drawing entered from outside, for the back-end routines that the shared code calls with
// what no far call hands over as such (a whole line batch, an outline in the engine's own form).
gd::Gd entered(Drawing& d) {
    pc::Regs r = d.s.fresh();
    r.cs = d.s.pc.machine().vector(0x79).seg;
    return gd::enter_driver(d.s.pc.machine(), r, programs::kGddztalix);
}

// Boxes whose corners coincide in x or y, or come in the other order: a fill of one row or column is that
// row or column, a point one pixel, each pixel drawn once, so in XOR nothing vanishes or cancels; the same
// box drawn again in XOR takes every pixel back. Quarn's filled boxes (API code 17) reach the engine as one
// rectangle fill.
TEST(ZtalixDrawing, DegenerateAndReversedFilledBoxesDrawEachPixelOnce) {
    struct Case {
        const char* what;
        int mode;
        int x1, y1, x2, y2;
        int lit;
    };
    const Case cases[] = {
        {"corners reversed", 4, 20, 16, 10, 10, 77},   {"x1 = x2", 4, 10, 10, 10, 16, 7},
        {"y1 = y2", 4, 10, 10, 20, 10, 11},            {"one point", 4, 12, 12, 12, 12, 1},
        {"XOR, corners reversed", 3, 20, 16, 10, 10, 77}, {"XOR, x1 = x2, reversed", 3, 10, 16, 10, 10, 7},
        {"XOR, y1 = y2, reversed", 3, 20, 10, 10, 10, 11}, {"XOR, one point", 3, 12, 12, 12, 12, 1},
    };
    for (const Case& c : cases) {
        Drawing d;
        d.mode(c.mode);
        d.box(c.x1, c.y1, c.x2, c.y2, true);
        EXPECT_EQ(d.lit(0, 0, 40, 40), c.lit) << c.what;
        EXPECT_NE(d.at(c.x1, c.y1), 0) << c.what << ": the first corner";
        EXPECT_NE(d.at(c.x2, c.y2), 0) << c.what << ": the second corner";
        if (c.mode == 3) {
            d.box(c.x1, c.y1, c.x2, c.y2, true);
            EXPECT_EQ(d.lit(0, 0, 40, 40), 0) << c.what << ": drawn again in XOR";
        }
    }
}

// The engine's own outline (the frame of a copy destination that leaves the window, the rubber band of an
// interactive box): four sides that each leave out their last pixel, so every corner is drawn once; a box
// of one row or column is one line and a point one pixel, so in XOR nothing cancels.
TEST(ZtalixDrawing, DegenerateAndReversedOutlinesDrawEachPixelOnce) {
    struct Case {
        const char* what;
        int x1, y1, x2, y2;
        int lit;
    };
    const Case cases[] = {
        {"a box", 10, 10, 20, 16, 32},     {"corners reversed", 20, 16, 10, 10, 32}, {"x1 = x2", 10, 10, 10, 16, 7},
        {"x1 = x2, reversed", 10, 16, 10, 10, 7}, {"y1 = y2", 10, 10, 20, 10, 11},   {"one point", 12, 12, 12, 12, 1},
    };
    for (const Case& c : cases) {
        for (uint16_t mode : {uint16_t(4), uint16_t(3)}) {
            Drawing d;
            gd::Gd g = entered(d);
            gd::backend_ops(g).acrtc_set_colours(g, mode, 7, 0);
            for (int times = 1; times <= (mode == 3 ? 2 : 1); ++times) {
                g.d.work.x1 = int16_t(d.ox + c.x1);
                g.d.work.y1 = int16_t(d.oy + c.y1);
                g.d.work.x2 = int16_t(d.ox + c.x2);
                g.d.work.y2 = int16_t(d.oy + c.y2);
                gd::backend_ops(g).draw_rectangle(g, false);
                EXPECT_EQ(d.lit(0, 0, 40, 40), times == 1 ? c.lit : 0) << c.what << ", mode " << mode << ", drawn " << times;
            }
        }
    }
}

// A patterned segment ends with BKGD_COLOR 0; the line batch puts the batch's background (parameter 1034)
// back after each one, so the gaps of every segment show it. The replay's batches hold one styled line
// each, but the back-end's polyline takes any batch, as its callers give it.
TEST(ZtalixDrawing, EverySegmentOfADashedBatchHasTheBackgroundInItsGaps) {
    Drawing d;
    d.s.set(1034, 5);
    gd::Gd g = entered(d);
    constexpr uint16_t kSegments = GD_FIELD(buffers.row_buffer);
    for (uint16_t i = 0; i < 3; ++i) {
        // As the batch holds them for this back-end: screen coordinates, y as the screen has it.
        const int16_t y = int16_t(d.oy + 10 + 2 * i);
        const int16_t w[4] = {int16_t(d.ox + 10), y, int16_t(d.ox + 20), y};
        for (uint16_t k = 0; k < 4; ++k) g.set_data_word(uint16_t(kSegments + 8 * i + 2 * k), uint16_t(w[k]));
    }
    g.d.line_batch = gd::LineBatchAttributes{4, 7, 1};
    gd::backend_ops(g).acrtc_polyline(g, 3, kSegments);
    // The pattern goes on from one segment into the next: 11 pixels each, so the second starts on a gap.
    const char* const rows[3] = {"75757575757", "57575757575", "75757575757"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d.row(10 + 2 * i, 10, 20), rows[i]) << "segment " << i + 1;
    EXPECT_EQ(d.s.board->engine().registers().bkgd_color, 5) << "BKGD_COLOR after the batch";
}

TEST(ZtalixDrawing, TriangleSpansLeaveOutTheirRightEnd) {
    Drawing d;
    d.colour(5);
    pc::Regs r = d.s.fresh();
    r.bx = 10 * kList;
    r.cx = 30 * kList;
    r.dx = 30 * kList;
    r.si = 30 * kList;
    r.di = 20 * kList;
    r.es = 10 * kList;
    d.s.call(47, r);
    // The bottom row from 10 to 29: the span's right end point is not drawn (as the engine's runs go).
    EXPECT_EQ(d.row(30, 9, 31), "05555555555555555555500");
}

TEST(ZtalixDrawing, CirclesInSoftware) {
    {
        Drawing d;  // radius 0 is radius 1: four points around the centre
        d.circle(50, 50, 0, 0);
        EXPECT_EQ(d.lit(45, 45, 55, 55), 4);
        EXPECT_EQ(d.at(51, 50), 7);
        EXPECT_EQ(d.at(50, 50), 0);
    }
    for (int r : {7, 8}) {
        Drawing solid, dashed;
        solid.circle(50, 50, r, 0);
        dashed.circle(50, 50, r, 1);
        const int s = solid.lit(30, 30, 70, 70), t = dashed.lit(30, 30, 70, 70);
        if (r == 7) EXPECT_EQ(t, s) << "a dashed circle below radius 8 is solid";
        else EXPECT_LT(t, s) << "radius 8 is dashed";
    }
    {
        Drawing d;  // XOR: the four axis points are plotted twice and cancel
        d.mode(3);
        d.circle(50, 50, 10, 0);
        EXPECT_EQ(d.at(60, 50), 0);
        EXPECT_EQ(d.at(50, 40), 0);
        EXPECT_EQ(d.at(59, 46), 7);
    }
    {
        Drawing replace, xored;  // a disc in XOR shows every row once: the same pixels as in replace mode
        replace.circle(50, 50, 12, 7);
        xored.mode(3);
        xored.circle(50, 50, 12, 7);
        for (int y = 36; y <= 64; ++y) EXPECT_EQ(xored.row(y, 36, 64), replace.row(y, 36, 64)) << y;
        EXPECT_EQ(replace.row(50, 37, 63), "0" + std::string(25, '7') + "0");
    }
    {
        Drawing d;  // two discs in a row: the second one's first row is drawn although the first ended on it
        d.circle(50, 50, 10, 7);
        d.circle(100, 47, 10, 7);
        EXPECT_EQ(d.at(100, 57), 7);
        Drawing alone;
        alone.circle(100, 47, 10, 7);
        for (int y = 36; y <= 58; ++y) EXPECT_EQ(d.row(y, 88, 112), alone.row(y, 88, 112)) << y;
    }
    {
        Drawing d;  // points outside the clip rectangle are skipped one by one
        d.circle(2, 50, 5, 0);
        EXPECT_EQ(d.at(7, 50), 7);
        EXPECT_EQ(d.at(2, 45), 7);
    }
}

TEST(ZtalixDrawing, BlockCopiesOverlapsAndReversedCorners) {
    struct Case {
        const char* what;
        int sx1, sy1, sx2, sy2, dx, dy;
    };
    const Case cases[] = {
        {"onto the lower right, overlapping", 10, 10, 19, 19, 13, 12},
        {"onto the upper left, overlapping", 10, 10, 19, 19, 7, 8},
        {"corners given the other way round", 19, 19, 10, 10, 40, 40},
    };
    for (const Case& c : cases) {
        Drawing d;
        for (int i = 0; i < 10; ++i) {
            d.colour(i + 1);
            d.line(10 + i, 10, 10 + i, 19);
        }
        std::vector<std::string> before;
        for (int y = 10; y <= 19; ++y) before.push_back(d.row(y, 10, 19));
        d.s.call_args(40, {c.sx1 * kList, c.sy1 * kList, c.sx2 * kList, c.sy2 * kList});
        d.s.call_args(41, {c.dx * kList, c.dy * kList});
        for (int y = 0; y < 10; ++y) EXPECT_EQ(d.row(c.dy + y, c.dx, c.dx + 9), before[size_t(y)]) << c.what << " row " << y;
    }
}

// API code 56 then 55 on a row of the window: the row format of parameter 1181.
struct RowCase {
    const char* what;
    uint16_t format;
    int x;  // window column
    std::vector<uint8_t> source;
    uint16_t count;
    std::string want;  // row 20 from x - 1 to x + 16
};

TEST(ZtalixRows, RowFormatsWrittenAndReadBack) {
    const RowCase cases[] = {
        {"bytes", 0, 40, {1, 2, 3, 4, 5}, 5, "012345000000000000"},
        {"bits, 12: whole bytes only", 3, 40, {0xB1, 0xFF}, 12, "0707700070000000000"},
        {"bits, 7: nothing", 3, 40, {0xFF}, 7, "000000000000000000"},
        {"bits at x mod 4 = 1", 3, 41, {0xB1}, 8, "0707700070000000000"},
    };
    for (const RowCase& c : cases) {
        Drawing d;
        d.s.set(kRowFormat, c.format);
        const pc::FarPtr src = d.s.quarn->place_bytes(c.source);
        pc::Regs r = d.s.fresh();
        r.bx = uint16_t(c.x);
        r.cx = 20;
        r.dx = c.count;
        r.es = src.seg;
        r.si = src.off;
        d.s.call(56, r);
        EXPECT_EQ(d.row(20, c.x - 1, c.x + 16), c.want.substr(0, 18)) << c.what;
    }
    {
        Drawing d;  // format 2: eight-pixel columns, at x mod 4 = 0
        d.s.set(kRowFormat, 2);
        const int x = ((d.ox + 40) & ~3) - d.ox;
        const pc::FarPtr src = d.s.quarn->place_bytes({0x80, 0x01, 0xFF});
        pc::Regs r = d.s.fresh();
        r.bx = uint16_t(x);
        r.cx = 20;
        r.dx = 3;
        r.es = src.seg;
        r.si = src.off;
        d.s.call(56, r);
        EXPECT_EQ(d.row(20, x - 1, x + 8), "0700000000");
        EXPECT_EQ(d.row(21, x - 1, x + 8), "0000000070");
        EXPECT_EQ(d.row(22, x - 1, x + 8), "0777777770");
    }
    {
        Drawing d;  // a read of 3 drains its two words and stores 3 bytes
        d.s.set(kRowFormat, 0);
        const pc::FarPtr src = d.s.quarn->place_bytes({9, 8, 7, 6});
        pc::Regs w = d.s.fresh();
        w.bx = 40;
        w.cx = 20;
        w.dx = 4;
        w.es = src.seg;
        w.si = src.off;
        d.s.call(56, w);
        const pc::FarPtr dst = d.s.quarn->place_bytes({0xEE, 0xEE, 0xEE, 0xEE});
        pc::Regs r = w;
        r.dx = 3;
        r.es = dst.seg;
        r.di = dst.off;
        d.s.call(55, r);
        const pc::Memory& mem = d.s.pc.machine().mem();
        EXPECT_EQ(mem.read8(dst), 9);
        EXPECT_EQ(mem.read8(dst + 2), 7);
        EXPECT_EQ(mem.read8(dst + 3), 0xEE);
    }
}

}  // namespace
