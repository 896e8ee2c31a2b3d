#include "driver/acrtc/acrtc_drawing.h"
#include "driver/drawing/triangle_scan.h"

namespace gd {

namespace {
// fill_triangle_span: x1 .. x2 on row y1 of WorkPoints, clipped to the window; a span of one pixel is a dot.
void fill_triangle_span(Gd& g, int16_t x1, int16_t x2, int16_t y) {
    ClippedSpan s;
    if (!acrtc_clip_span(g.d.win, y, x1, x2, s)) return;
    WorkPoints& p = g.d.work;
    p.x1 = s.a;
    p.x2 = s.b;
    p.y1 = p.y2 = y;
    if (s.a != s.b)
        draw_styled_line(g, 0);
    else
        draw_dot(g);
}
}  // namespace

void fill_triangle(Gd& g) {
    const WorkPoints v = g.d.work;  // the spans reuse the block
    const ScanPoint end = triangle_scan({v.x1, v.y1}, {v.x2, v.y2}, {v.x3, v.y3},
                                        [&g](int16_t x1, int16_t x2, int16_t y) { fill_triangle_span(g, x1, x2, y); });
    g.d.work.x1 = end.x;
    g.d.work.y1 = end.y;
}

}  // namespace gd
