#include "driver/screen/pixel_rows.h"

#include <algorithm>

#include "driver/core/code_layout.h"
#include "driver/screen/cursor.h"
#include "driver/clients/dos_client.h"
#include "driver/core/variant.h"

namespace gd {

namespace {
constexpr uint8_t kScanVector = 0x7C;

// GD_SCAN's services and answers.
constexpr uint16_t kScanQuery = 0, kScanReadLine = 1, kScanWriteBytes = 2, kScanWriteBits = 3;
constexpr uint16_t kScanLocked = 2, kScanBelowWindow = 0xFFFF, kScanOutside = 1;

void write_row(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr source) {
    if (count == 0) return;
    backend_ops(g).write_pixel_row(g, x, y, count, source);
}

// A row in a given format for one call, the format Quarn set put back.
void write_row_as(Gd& g, uint16_t format, int16_t x, int16_t y, uint16_t count, pc::FarPtr source) {
    const uint16_t kept = g.d.p.row_format;
    g.d.p.row_format = format;
    write_row(g, x, y, count, source);
    g.d.p.row_format = kept;
}

// GD_SCAN service 1: clip x2 pixels of window row BX, one read_pixel each, one byte each to ES:DI.
uint16_t scan_read_line(Gd& g, const pc::Regs& r) {
    const WindowState& w = g.d.win;
    const int16_t row = int16_t(r.bx);
    if (row > w.clip_y2) return kScanBelowWindow;
    cursor_hide(g);
    RowCut cut;
    const uint16_t width = uint16_t(std::max<int16_t>(w.clip_x2, 0));
    if (!row_cut_to_screen(g, w.origin_x, int32_t(w.origin_y) + row, width, cut)) return 0;
    const int16_t y = int16_t(w.origin_y + row);
    for (uint16_t i = 0; i < cut.count; ++i) {
        g.d.work.x1 = int16_t(cut.x + i);
        g.d.work.y1 = y;
        const uint16_t pixel = backend_ops(g).read_pixel(g);
        g.mem().write8(pc::FarPtr{r.es, uint16_t(r.di + cut.skip + i)}, uint8_t(pixel));
    }
    return 0;
}

// GD_SCAN services 2 and 3: a row at window point (BX, CX), DX pixels from ES:SI, cut at the window's
// right edge and at the screen's.
uint16_t scan_write_row(Gd& g, const pc::Regs& r, uint16_t format) {
    const WindowState& w = g.d.win;
    const int16_t x = int16_t(r.bx), y = int16_t(r.cx);
    if (x < 0 || y < 0 || x > w.clip_x2 || y > w.clip_y2) return kScanOutside;
    const uint16_t count = std::min<uint16_t>(r.dx, uint16_t(w.clip_x2 - x));
    write_row_as(g, format, int16_t(x + w.origin_x), int16_t(y + w.origin_y), count, pc::FarPtr{r.es, r.si});
    return 0;
}
}  // namespace

bool row_cut_to_screen(const Gd& g, int32_t x, int32_t y, uint32_t count, RowCut& out) {
    if (count == 0 || y < 0 || y > g.d.desc.ymax) return false;
    const int32_t first = std::max<int32_t>(x, 0);
    const int32_t last = std::min<int64_t>(int64_t(x) + count - 1, g.d.desc.xmax);
    if (first > last) return false;
    out = RowCut{int16_t(first), uint16_t(last - first + 1), uint16_t(first - x)};
    return true;
}

void write_pixel_row_bytes(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr source) {
    write_row_as(g, kRowBytes, x, y, count, source);
}

void gd_read_row(Gd& g, pc::Regs& r) {
    const WindowState& w = g.d.win;
    int32_t x = int16_t(r.bx), y = int16_t(r.cx);
    if (w.absolute_rows == 0) {
        x += w.origin_x;
        y += w.origin_y;
    }
    if (r.dx == 0) return;
    backend_ops(g).read_pixel_row(g, int16_t(x), int16_t(y), r.dx, pc::FarPtr{r.es, r.di});
}

bool row_place(const Gd& g, int32_t& x, int32_t& y, uint16_t& count) {
    const WindowState& w = g.d.win;
    if (g.d.p.full_screen_window != 0) {
        if (y > g.d.desc.ymax || x > g.d.desc.xmax) return false;
        count = uint16_t(std::min<int32_t>(count, g.d.desc.xmax + 1 - x));
    } else if (w.absolute_rows == 0) {
        x += w.origin_x;
        y += w.origin_y;
    }
    return true;
}

void gd_write_row(Gd& g, pc::Regs& r) {
    int32_t x = int16_t(r.bx), y = int16_t(r.cx);
    uint16_t count = r.dx;
    if (!row_place(g, x, y, count)) return;
    write_row(g, int16_t(x), int16_t(y), count, pc::FarPtr{r.es, r.si});
}

void scan_handler(Gd& g, pc::Regs& r) {
    switch (r.ax) {
    case kScanQuery:
        if (g.d.p.drawing_lock != 0) {
            r.ax = kScanLocked;
            return;
        }
        r.ax = 0;
        r.bx = uint16_t(g.d.win.clip_x2);
        r.cx = uint16_t(g.d.win.clip_y2);
        r.dx = g.d.desc.colour_mask;
        r.si = 0;
        return;
    case kScanReadLine: r.ax = scan_read_line(g, r); return;
    case kScanWriteBytes: r.ax = scan_write_row(g, r, kRowBytes); return;
    case kScanWriteBits: r.ax = scan_write_row(g, r, kRowBits); return;
    default: r.ax = 0; return;
    }
}

void scan_hook(Gd& g) {
    ScanHookState& s = g.d.scan;
    if (s.hooked) return;
    const pc::FarPtr old = dos::get_vector(g, kScanVector);
    s.old_off = old.off;
    s.old_seg = old.seg;
    dos::set_vector(g, kScanVector, pc::FarPtr{g.cs, code::kScanHandler});
    s.hooked = 1;
}

void scan_unhook(Gd& g) {
    ScanHookState& s = g.d.scan;
    if (!s.hooked) return;
    dos::set_vector(g, kScanVector, pc::FarPtr{s.old_seg, s.old_off});
    s.hooked = 0;
}

}  // namespace gd
