#include "driver/drawing/absolute_drawing.h"

#include "driver/core/variant.h"
#include "driver/core/word_arith.h"
#include "driver/core/write_modes.h"

namespace gd {

namespace {
constexpr uint16_t kSolid = 0;

void set_points(Gd& g, ScreenRect r) {
    WorkPoints& w = g.d.work;
    w.x1 = r.x1;
    w.y1 = r.y1;
    w.x2 = r.x2;
    w.y2 = r.y2;
}

void edge_colour(Gd& g, uint16_t colour) {
    backend_ops(g).acrtc_set_colours(g, kWriteReplace, colour, g.d.p.background_colour);
}
}  // namespace

void line_abs(Gd& g, ScreenRect r) {
    set_points(g, r);
    backend_ops(g).draw_styled_line(g, kSolid);
}

void rect_abs(Gd& g, ScreenRect r, bool filled) {
    set_points(g, r);
    backend_ops(g).draw_rectangle(g, filled);
}

void rect_thick(Gd& g, ScreenRect r, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) {
        if (r.x1 + i > r.x2 - i || r.y1 + i > r.y2 - i) return;  // the outlines have met in the middle
        // Coordinates move as the 16-bit registers do.
        rect_abs(g, {wrap_s16(r.x1 + i), wrap_s16(r.y1 + i), wrap_s16(r.x2 - i), wrap_s16(r.y2 - i)}, false);
    }
}

void bevel_rect(Gd& g, ScreenRect r, bool swapped) {
    const uint16_t light = g.d.p.bevel_light, dark = g.d.p.bevel_dark;
    edge_colour(g, swapped ? dark : light);
    line_abs(g, {r.x1, r.y1, r.x2, r.y1});  // top
    line_abs(g, {r.x1, r.y1, r.x1, r.y2});  // left
    edge_colour(g, swapped ? light : dark);
    line_abs(g, {r.x2, r.y1, r.x2, r.y2});  // right
    line_abs(g, {r.x1, r.y2, r.x2, r.y2});  // bottom
}

void bevel_frame(Gd& g, ScreenRect r, uint16_t width, bool swapped) {
    for (uint16_t i = 0; i < width; ++i)
        bevel_rect(g, {wrap_s16(r.x1 + i), wrap_s16(r.y1 + i), wrap_s16(r.x2 + i), wrap_s16(r.y2 + i)}, swapped);
}

}  // namespace gd
