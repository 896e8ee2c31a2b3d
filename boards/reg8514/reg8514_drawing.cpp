// Drawing through the 8514/A engine: colours and mixes, clears, dots, pixel reads, Bresenham lines with
// patterns, the replay's line batch, rectangles, triangle spans and the screen-to-screen block copy.
#include "boards/reg8514/reg8514_drawing.h"

#include <utility>

#include "boards/reg8514/reg8514_data.h"
#include "boards/reg8514/reg8514_io.h"
#include "boards/reg8514/reg8514_registers.h"
#include "boards/reg8514/reg8514_screens.h"
#include "driver/drawing/triangle_scan.h"

namespace gd {

using namespace r8514;

namespace {
constexpr uint16_t kMixTable[8] = {7, 1, 0x0B, 5, 7, 7, 7, 7};
constexpr uint16_t kLineStyles[10] = {0xFFFF, 0xAAAA, 0x9999, 0xE7E7, 0xF99F, 0xF999, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
constexpr uint16_t kSolid = 0xFFFF;

uint16_t w12(int32_t v) { return uint16_t(v) & 0x0FFF; }
}  // namespace

uint16_t reg8514_mix(uint16_t write_mode) { return kMixTable[write_mode & 7]; }
uint16_t reg8514_line_style(uint16_t style) { return style < 10 ? kLineStyles[style] : kSolid; }

void reg8514_set_colours(Gd& g, uint16_t mode, uint16_t colour, uint16_t background) {
    Reg8514Data& t = reg8514_data(g);
    t.kept_mode = mode;
    t.kept_colour = colour;
    t.kept_background = background;
    reg8514_wait_entries(g, 3);
    reg8514_out(g, kFrgdMix, uint16_t(kMixFrgdColor | reg8514_mix(mode)));
    reg8514_out(g, kFrgdColor, colour);
    reg8514_out(g, kBkgdColor, background);
}

void draw_clear_screen_8514(Gd& g) {
    if (g.d.p.drawing_lock != 0) drawing_lock_off_8514(g);
    const uint16_t xmax = g.d.desc.xmax;
    reg8514_wait_entries(g, 7);
    reg8514_out(g, kFrgdMix, 0x27);
    reg8514_out(g, kFrgdColor, g.d.p.screen_background);
    reg8514_out(g, kCurX, 0);
    reg8514_out(g, kCurY, 0);
    reg8514_out(g, kMajAxisPcnt, xmax);
    reg8514_multifunc(g, uint16_t(kMinAxisPcnt | w12(xmax)));
    reg8514_out(g, kCmd, kCmdFillRect);
}

void draw_clear_window_8514(Gd& g) {
    const WindowState& w = g.d.win;
    if (w.clip_x2 < 0 || w.clip_y2 < 0) return;  // a window without pixels
    reg8514_wait_entries(g, 8);
    reg8514_out(g, kFrgdMix, 0x27);
    reg8514_out(g, kBkgdMix, 7);
    reg8514_out(g, kFrgdColor, 0);
    reg8514_out(g, kCurX, w12(w.origin_x));
    reg8514_out(g, kCurY, w12(w.origin_y));
    reg8514_out(g, kMajAxisPcnt, w12(w.clip_x2));
    reg8514_multifunc(g, uint16_t(kMinAxisPcnt | w12(w.clip_y2)));
    reg8514_out(g, kCmd, kCmdFillRect);
}

void draw_dot_8514(Gd& g) {
    const WorkPoints& p = g.d.work;
    reg8514_wait_entries(g, 7);
    reg8514_out(g, kCurX, w12(p.x1));
    reg8514_out(g, kCurY, w12(p.y1));
    reg8514_out(g, kErrTerm, 0);
    reg8514_out(g, kDestYAxstp, 0);
    reg8514_out(g, kDestXDiastp, 0);
    reg8514_out(g, kMajAxisPcnt, 0);
    reg8514_out(g, kCmd, kCmdDot);
}

uint16_t read_pixel_8514(Gd& g) {
    const WorkPoints& p = g.d.work;
    reg8514_wait_entries(g, 4);
    reg8514_out(g, kCurX, w12(p.x1));
    reg8514_out(g, kCurY, w12(p.y1));
    reg8514_out(g, kMajAxisPcnt, 0);
    reg8514_out(g, kCmd, kCmdReadPixel);
    while (!(g.in16(kGpStat) & kGpDataReady)) {
    }
    return uint16_t(g.in16(kPixTrans) & 0xFF & g.d.desc.colour_mask);
}

void reg8514_line_cmd(Gd& g, uint16_t cmd) {
    Reg8514Data& t = reg8514_data(g);
    const WorkPoints& p = g.d.work;
    int32_t dx = int32_t(p.x1) - p.x2, dy = int32_t(p.y1) - p.y2, adjust = 0;
    if (dx < 0) {
        dx = -dx;
        cmd |= kCmdIncX;
        adjust = -1;
    }
    if (dy < 0) {
        dy = -dy;
        cmd |= kCmdIncY;
    }
    int32_t major = dx, minor = dy;
    if (!(dx > dy)) {
        cmd |= kCmdYMajor;
        major = dy;
        minor = dx;
    }
    t.major = uint16_t(major);
    t.minor = uint16_t(minor);
    t.minor2 = uint16_t(2 * minor);
    reg8514_wait_entries(g, 8);
    reg8514_out(g, kCurX, w12(p.x1));
    reg8514_out(g, kCurY, w12(p.y1));
    reg8514_out(g, kErrTerm, uint16_t(2 * minor - major + adjust));
    reg8514_out(g, kDestYAxstp, uint16_t(2 * minor));
    reg8514_out(g, kDestXDiastp, uint16_t(2 * minor - 2 * major));
    reg8514_out(g, kMajAxisPcnt, w12(major));
    if (t.pattern == kSolid) return reg8514_out(g, kCmd, cmd);
    reg8514_wait_entries(g, 2);
    reg8514_multifunc(g, kPixCntlFromData);
    reg8514_out(g, kCmd, uint16_t(cmd | kCmdWaitData));
    // One mix select per pixel drawn: the pattern's bits from bit 15 on, 1 the foreground, 0 the background.
    const int32_t pixels = (cmd & 0x0004) ? major : major + 1;
    for (int32_t i = 0; i < pixels; ++i) {
        const bool bit = (t.pattern & 0x8000) != 0;
        t.pattern = uint16_t(t.pattern << 1 | (bit ? 1 : 0));
        reg8514_out(g, kPixTrans, bit ? 0xFFFF : 0);
    }
    reg8514_wait_entries(g, 2);
    reg8514_out(g, kBkgdColor, 0);
    reg8514_multifunc(g, kPixCntl);
}

void draw_styled_line_8514(Gd& g, uint16_t style) {
    reg8514_data(g).pattern = reg8514_line_style(style);
    reg8514_line_cmd(g, kCmdLine);
}

void reg8514_polyline(Gd& g, uint16_t count, uint16_t segments) {
    const LineBatchAttributes& b = g.d.line_batch;
    Reg8514Data& t = reg8514_data(g);
    reg8514_set_colours(g, b.write_mode, b.colour, g.d.p.background_colour);
    t.pattern = reg8514_line_style(b.style);
    for (uint16_t i = 0; i < count && i < 64; ++i) {
        const uint16_t at = uint16_t(segments + 8 * i);
        WorkPoints& p = g.d.work;
        p.x1 = int16_t(g.data_word(at));
        p.y1 = int16_t(g.data_word(uint16_t(at + 2)));
        p.x2 = int16_t(g.data_word(uint16_t(at + 4)));
        p.y2 = int16_t(g.data_word(uint16_t(at + 6)));
        reg8514_line_cmd(g, kCmdLine);
        if (t.pattern != kSolid) {
            // A patterned segment leaves BKGD_COLOR 0: the batch's background holds for the next one.
            reg8514_wait_entries(g, 1);
            reg8514_out(g, kBkgdColor, t.kept_background);
        }
    }
}

void draw_rectangle_8514(Gd& g, bool filled) {
    Reg8514Data& t = reg8514_data(g);
    WorkPoints& p = g.d.work;
    if (filled) {
        reg8514_wait_entries(g, 5);
        reg8514_out(g, kCurX, w12(p.x1));
        reg8514_out(g, kCurY, w12(p.y1));
        reg8514_out(g, kMajAxisPcnt, w12(int32_t(p.x2) - p.x1));
        reg8514_multifunc(g, uint16_t(kMinAxisPcnt | w12(int32_t(p.y2) - p.y1)));
        reg8514_out(g, kCmd, kCmdFillRect);
        return;
    }
    const int16_t x1 = p.x1, y1 = p.y1, x2 = p.x2, y2 = p.y2;
    t.outline[0] = x1;
    t.outline[1] = y1;
    t.outline[2] = x2;
    t.outline[3] = y2;
    t.pattern = kSolid;
    if (x1 == x2 || y1 == y2) {
        // A box of one row or column is one line, each pixel once (four sides would cancel in XOR).
        reg8514_line_cmd(g, kCmdLine);
        p = WorkPoints{x1, y1, x2, y2, p.x3, p.y3, p.radius};
        return;
    }
    // Four sides without their last pixels, each ending where the next begins: every corner once.
    const int16_t corners[5][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    for (int i = 0; i < 4; ++i) {
        t.cur_x = corners[i][0];
        t.cur_y = corners[i][1];
        p.x1 = t.cur_x;
        p.y1 = t.cur_y;
        p.x2 = corners[i + 1][0];
        p.y2 = corners[i + 1][1];
        reg8514_line_cmd(g, kCmdLineLastOff);
    }
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
}

void reg8514_fill_span(Gd& g, int16_t x1, int16_t x2, int16_t y) {
    reg8514_wait_entries(g, 4);
    reg8514_out(g, kCurY, w12(y));
    reg8514_out(g, kCurX, w12(x1));
    reg8514_out(g, kMajAxisPcnt, w12(int32_t(x2) - x1 - 1));
    reg8514_out(g, kCmd, kCmdRun);
}

void fill_triangle_8514(Gd& g) {
    const WorkPoints v = g.d.work;  // the spans reuse the block
    const ScanPoint end = triangle_scan({v.x1, v.y1}, {v.x2, v.y2}, {v.x3, v.y3}, [&g](int16_t x1, int16_t x2, int16_t y) {
        ClippedSpan s;
        if (!clip_span_to_window(g.d.win, y, x1, x2, s)) return;
        if (s.a != s.b) return reg8514_fill_span(g, s.a, s.b, y);
        g.d.work.x1 = s.a;
        g.d.work.y1 = y;
        draw_dot_8514(g);
    });
    g.d.work.x1 = end.x;
    g.d.work.y1 = end.y;
}

uint16_t copy_block_8514(Gd& g) {
    CopyRecord& c = g.d.copy;
    Reg8514Data& t = reg8514_data(g);
    WorkPoints& p = g.d.work;
    p.x1 = c.x1;
    p.y1 = c.y1;
    p.x2 = c.x2;
    p.y2 = c.y2;
    t.copy_width = int16_t(c.x2 - c.x1);
    t.copy_height = int16_t(c.y2 - c.y1);
    c.width = t.copy_width;
    c.height = t.copy_height;
    return 0xFFFF;
}

void copy_block_to_8514(Gd& g) {
    const CopyRecord& c = g.d.copy;
    const Reg8514Data& t = reg8514_data(g);
    int32_t sx = c.x1, sy = c.y1, dx = c.dest_x, dy = c.dest_y;
    int32_t w = t.copy_width, h = t.copy_height;
    // A negative size is the same rectangle counted from its other corner: the counts stay non-negative.
    if (w < 0) {
        sx += w;
        dx += w;
        w = -w;
    }
    if (h < 0) {
        sy += h;
        dy += h;
        h = -h;
    }
    uint16_t cmd = kCmdBlit;
    // Copy away from the overlap: from the right (bottom) edges when the destination lies right of (below)
    // the source.
    if (sx <= dx) {
        sx += w;
        dx += w;
    } else {
        cmd |= kCmdIncX;
    }
    if (sy <= dy) {
        sy += h;
        dy += h;
    } else {
        cmd |= kCmdIncY;
    }
    const uint16_t mix = reg8514_mix(g.d.win.write_mode);
    reg8514_wait_entries(g, 8);
    reg8514_out(g, kCurX, w12(sx));
    reg8514_out(g, kCurY, w12(sy));
    reg8514_out(g, kDestXDiastp, w12(dx));
    reg8514_out(g, kDestYAxstp, w12(dy));
    reg8514_out(g, kMajAxisPcnt, w12(w));
    reg8514_multifunc(g, uint16_t(kMinAxisPcnt | w12(h)));
    reg8514_out(g, kFrgdMix, uint16_t(kMixMemory | mix));
    reg8514_out(g, kBkgdMix, mix);
    reg8514_wait_entries(g, 1);
    reg8514_out(g, kCmd, cmd);
}

}  // namespace gd
