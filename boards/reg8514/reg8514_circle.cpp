// The software circle of the 8514/A back-end (the engine has no circle command).
#include "boards/reg8514/reg8514_circle.h"

#include "boards/reg8514/reg8514_data.h"
#include "boards/reg8514/reg8514_drawing.h"
#include "driver/drawing/clipping.h"
#include "driver/drawing/draw_stages.h"

namespace gd {

namespace {
constexpr uint16_t kDiscStyle = 7;
constexpr int16_t kNoRow = INT16_MIN;  // a remembered row that no span has drawn yet

// A point of the outline, drawn only inside the clip rectangle (edges included).
void reg8514_circle_point(Gd& g, int32_t x, int32_t y) {
    const WindowState& w = g.d.win;
    const int32_t rx = x - w.origin_x, ry = y - w.origin_y;
    if (rx < w.clip_x1 || rx > w.clip_x2 || ry < w.clip_y1 || ry > w.clip_y2) return;
    g.d.work.x1 = int16_t(x);
    g.d.work.y1 = int16_t(y);
    draw_dot_8514(g);
}

// The eight symmetric points of step (x, y), in their order.
void reg8514_circle_step(Gd& g, int32_t x, int32_t y) {
    Reg8514Data& t = reg8514_data(g);
    const int32_t cx = t.circle_cx, cy = t.circle_cy;
    const int32_t pts[8][2] = {{cx + x, cy + y}, {cx + x, cy - y}, {cx - x, cy - y}, {cx - x, cy + y},
                               {cx + y, cy + x}, {cx + y, cy - x}, {cx - y, cy - x}, {cx - y, cy + x}};
    for (int i = 0; i < 8; ++i) {
        t.circle_points[2 * i] = int16_t(pts[i][0]);
        t.circle_points[2 * i + 1] = int16_t(pts[i][1]);
    }
}

// One pattern bit for all eight points: rotated right, the points drawn when it is 1.
void reg8514_circle_plot(Gd& g, int32_t x, int32_t y) {
    Reg8514Data& t = reg8514_data(g);
    const bool bit = t.circle_pattern & 1;
    t.circle_pattern = uint16_t(t.circle_pattern >> 1 | (bit ? 0x8000 : 0));
    if (!bit) return;
    reg8514_circle_step(g, x, y);
    for (int i = 0; i < 8; ++i) reg8514_circle_point(g, t.circle_points[2 * i], t.circle_points[2 * i + 1]);
}

// A solid span of row y from x1 to x2, both ends, clipped by the shared line clipping.
void draw_span_8514(Gd& g, int32_t x1, int32_t x2, int32_t y) {
    const WindowState& w = g.d.win;
    ClipPoint a{int16_t(x1 - w.origin_x), int16_t(y - w.origin_y)}, b{int16_t(x2 - w.origin_x), int16_t(y - w.origin_y)};
    if (!clip_line(drawing_clip(g), a, b)) return;
    a = window_to_screen(g, a);
    b = window_to_screen(g, b);
    WorkPoints& p = g.d.work;
    p.x1 = a.x;
    p.y1 = a.y;
    p.x2 = b.x;
    p.y2 = b.y;
    reg8514_data(g).pattern = 0xFFFF;
    reg8514_line_cmd(g, 0x2011);
}

// The disc's spans of step (x, y): each row once.
void reg8514_circle_spans(Gd& g, int32_t x, int32_t y) {
    Reg8514Data& t = reg8514_data(g);
    reg8514_circle_step(g, x, y);
    const int32_t cx = t.circle_cx, cy = t.circle_cy;
    if (cy + y != t.row_lower) {
        draw_span_8514(g, cx - x, cx + x, cy + y);
        t.row_lower = int16_t(cy + y);
    }
    if (x != y) draw_span_8514(g, cx - y, cx + y, cy + x);
    t.row_middle = int16_t(cy + x);
    if (cy - y != t.row_upper) {
        draw_span_8514(g, cx - x, cx + x, cy - y);
        t.row_upper = int16_t(cy - y);
    }
    if (x != y && cy - x != t.row_middle) draw_span_8514(g, cx - y, cx + y, cy - x);
}

// The midpoint loop, each step handed to `step`.
template <class Step>
void reg8514_circle_outline(int32_t r, Step&& step) {
    int32_t x = 0, y = r, e = r;
    do {
        if (e < 0) {
            --y;
            e += 2 * y;
        }
        step(x, y);
        e -= 2 * x + 1;
        ++x;
    } while (y > x);
}
}  // namespace

void draw_circle_8514(Gd& g) {
    Reg8514Data& t = reg8514_data(g);
    const WorkPoints& p = g.d.work;
    const uint16_t style = g.d.p.line_style;
    t.circle_cx = p.x1;
    t.circle_cy = p.y1;
    t.circle_pattern = 0xFFFF;
    const int32_t r = p.radius <= 0 ? 1 : p.radius;
    if (style == kDiscStyle) {
        // Each disc starts with no remembered rows, so that a row of the last disc never stops one.
        t.row_lower = t.row_upper = t.row_middle = kNoRow;
        reg8514_circle_outline(r, [&g](int32_t x, int32_t y) { reg8514_circle_spans(g, x, y); });
        return;
    }
    t.circle_pattern = r < 8 ? 0xFFFF : reg8514_line_style(style);
    reg8514_circle_outline(r, [&g](int32_t x, int32_t y) { reg8514_circle_plot(g, x, y); });
}

}  // namespace gd
