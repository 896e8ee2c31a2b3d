#include "driver/primitives/primitive_entries.h"

#include <utility>

#include "driver/core/variant.h"
#include "driver/core/word_arith.h"
#include "driver/core/write_modes.h"
#include "driver/display_list/display_list_later.h"
#include "driver/display_list/display_list_recorders.h"
#include "driver/drawing/clipping.h"
#include "driver/drawing/draw_stages.h"
#include "driver/drawing/view_transform.h"
#include "driver/screen/cursor.h"

namespace gd {

namespace {
constexpr uint16_t kFilledDisc = 7;

bool erasing(const Gd& g) { return g.d.win.write_mode == kWriteErase; }

// API code 15's path: lines drawn in erase mode are solid.
void host_line(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t style) {
    cursor_hide(g);
    gd_line_record(g, x1, y1, x2, y2, erasing(g) ? 0 : style);
}
}  // namespace

void gd_line_record(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t style) {
    style &= 7;
    // The list keeps y1 < y2: the ends are exchanged otherwise, a horizontal line always.
    if (y1 >= y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    dl_record_line(g, x1, y1, x2, y2, style);
    dl_bird_line(g, x1, y1, x2, y2, style);
    gd_line_draw(g, x1, y1, x2, y2, style);
}

void gd_box_record(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t fill) {
    if (fill == 0) {
        // An outline is four solid lines of the line path, and recorded as four lines.
        gd_line_record(g, x1, y1, x2, y1, 0);
        gd_line_record(g, x1, y2, x2, y2, 0);
        gd_line_record(g, x1, y1, x1, y2, 0);
        gd_line_record(g, x2, y1, x2, y2, 0);
        return;
    }
    if (!(x1 < x2)) std::swap(x1, x2);
    if (!(y1 < y2)) std::swap(y1, y2);
    dl_record_box(g, x1, y1, x2, y2, fill);
    dl_bird_box(g, x1, y1, x2, y2, fill);
    gd_box_draw(g, x1, y1, x2, y2, fill);
}

void gd_line(Gd& g, pc::Regs& r) { host_line(g, wrap_s16(r.bx), wrap_s16(r.cx), wrap_s16(r.dx), wrap_s16(r.si), r.di); }

void gd_move_to(Gd& g, pc::Regs& r) { g.d.pen = PenState{wrap_s16(r.bx), wrap_s16(r.cx), g.d.p.line_style}; }

void gd_line_to(Gd& g, pc::Regs& r) {
    const PenState from = g.d.pen;
    host_line(g, from.x, from.y, wrap_s16(r.bx), wrap_s16(r.cx), from.style);
    g.d.pen.x = wrap_s16(r.bx);
    g.d.pen.y = wrap_s16(r.cx);
}

void gd_box(Gd& g, pc::Regs& r) {
    cursor_hide(g);
    gd_box_record(g, wrap_s16(r.bx), wrap_s16(r.cx), wrap_s16(r.dx), wrap_s16(r.si), r.di);
}

void gd_triangle(Gd& g, pc::Regs& r) {
    ClipPoint v[3] = {
        {wrap_s16(r.bx), wrap_s16(r.cx)}, {wrap_s16(r.dx), wrap_s16(r.si)}, {wrap_s16(r.di), wrap_s16(r.es)}};
    order_by_y(v);
    dl_record_triangle(g, v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y);
    cursor_hide(g);
    dl_bird_triangle(g, v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y);
    gd_triangle_draw(g, v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y);
}

void gd_circle(Gd& g, pc::Regs& r) {
    const int16_t x = wrap_s16(r.bx), y = wrap_s16(r.cx), radius = wrap_s16(r.dx);
    uint16_t style = r.si;
    if (radius < 0) {
        // No circle has a negative radius: nothing is drawn and nothing recorded (the board would walk
        // a circle of radius 65534).
        cursor_hide(g);
        return;
    }
    dl_record_circle(g, x, y, radius, style);  // the style as the host gave it
    cursor_hide(g);
    if (erasing(g) && style != kFilledDisc) style = 0;
    style &= 7;
    dl_bird_circle(g, x, y, radius, style);
    gd_circle_draw(g, x, y, radius, style);
}

void gd_dot(Gd& g, pc::Regs& r) {
    cursor_hide(g);
    dl_record_dot(g, wrap_s16(r.bx), wrap_s16(r.cx));
    gd_dot_draw(g, wrap_s16(r.bx), wrap_s16(r.cx));
}

void gd_read_pixel(Gd& g, pc::Regs& r) {
    cursor_hide(g);
    // An unscaled window reads the screen as the whole plane shows it.
    if ((g.d.p.list_on & 1) != 0 && (g.d.win.unscaled & 1) != 0) zoom_all_unless_full(g);
    ClipPoint p{wrap_s16(r.bx), wrap_s16(r.cx)};
    list_to_screen_1(g, p);
    g.d.work.x1 = int16_t(uint16_t(p.x) + uint16_t(g.d.win.origin_x));
    g.d.work.y1 = int16_t(uint16_t(p.y) + uint16_t(g.d.win.origin_y));
    r.ax = backend_ops(g).read_pixel(g);
}

}  // namespace gd
