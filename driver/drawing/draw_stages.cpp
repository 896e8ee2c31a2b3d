#include "driver/drawing/draw_stages.h"

#include <algorithm>
#include <utility>

#include "driver/core/variant.h"
#include "driver/core/word_arith.h"
#include "driver/drawing/absolute_drawing.h"
#include "driver/drawing/clipping.h"
#include "driver/drawing/view_transform.h"

namespace gd {

namespace {
bool bird_mode(const Gd& g) { return g.d.bird_mode != 0; }

// Circles and filled triangles are clipped by the back-end against the window; in bird mode they are
// drawn only when they lie wholly inside the box.
bool square_inside(const ClipWindow& c, ClipPoint p, int16_t r) {
    return clip_outcodes(c, {clamp_s16(p.x - r), clamp_s16(p.y - r)}, {clamp_s16(p.x + r), clamp_s16(p.y + r)}) == 0;
}

ClipPoint on_screen(const Gd& g, ClipPoint p) {
    return {int16_t(uint16_t(p.x) + uint16_t(g.d.win.origin_x)), int16_t(uint16_t(p.y) + uint16_t(g.d.win.origin_y))};
}

void put_points(Gd& g, ClipPoint a, ClipPoint b) {
    WorkPoints& w = g.d.work;
    w.x1 = a.x;
    w.y1 = a.y;
    w.x2 = b.x;
    w.y2 = b.y;
}

void set_colours(Gd& g) {
    backend_ops(g).acrtc_set_colours(g, g.d.win.write_mode, g.d.win.colour, g.d.p.background_colour);
}

void gd_line_out(Gd& g, ClipPoint a, ClipPoint b, uint16_t style) {
    put_points(g, on_screen(g, a), on_screen(g, b));
    set_colours(g);
    backend_ops(g).draw_styled_line(g, style);
}
}  // namespace

// In bird mode the bird's-eye box, so that nothing the bird's-eye copy draws lands outside it.
ClipWindow drawing_clip(const Gd& g) {
    if (!bird_mode(g)) return g.d.clip;
    return make_clip_window(0, 0, int16_t(g.d.bird.width), int16_t(g.d.bird.height));
}

bool gd_line_to_window(Gd& g, ClipPoint& a, ClipPoint& b) {
    list_to_screen_2(g, a, b);
    return clip_line(drawing_clip(g), a, b);
}

ClipPoint window_to_screen(const Gd& g, ClipPoint p) { return on_screen(g, p); }

void gd_line_draw(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t style) {
    ClipPoint a{x1, y1}, b{x2, y2};
    g.d.p.line_style = style;
    if (!gd_line_to_window(g, a, b)) return;
    gd_line_out(g, a, b, style);
}

void gd_box_draw(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t fill) {
    ClipPoint a{x1, y1}, b{x2, y2};
    list_to_screen_2(g, a, b);
    box_clip_draw(g, a.x, a.y, b.x, b.y, (fill & g.d.cfg.fill) != 0);
}

void box_clip_draw(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool filled) {
    ClipPoint a{x1, y1}, b{x2, y2};
    if (!clip_rect(drawing_clip(g), a, b)) return;
    a = on_screen(g, a);
    b = on_screen(g, b);
    if (b.x < a.x) std::swap(a.x, b.x);
    if (b.y < a.y) std::swap(a.y, b.y);
    put_points(g, a, b);
    set_colours(g);
    backend_ops(g).draw_rectangle(g, filled);
}

void gd_triangle_draw(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3) {
    if (g.d.cfg.fill == 0) {
        gd_line_draw(g, x1, y1, x2, y2, 0);
        gd_line_draw(g, x2, y2, x3, y3, 0);
        gd_line_draw(g, x3, y3, x1, y1, 0);
        return;
    }
    ClipPoint a{x1, y1}, b{x2, y2}, c{x3, y3};
    list_to_screen_3(g, a, b, c);
    const ClipWindow clip = drawing_clip(g);
    if (!clip_triangle_accepts(clip, a, b, c)) return;
    if (bird_mode(g) && !(clip_dot_accepts(clip, a) && clip_dot_accepts(clip, b) && clip_dot_accepts(clip, c))) return;
    put_points(g, on_screen(g, a), on_screen(g, b));
    const ClipPoint s = on_screen(g, c);
    g.d.work.x3 = s.x;
    g.d.work.y3 = s.y;
    g.d.p.line_style = 0;
    set_colours(g);
    backend_ops(g).fill_triangle(g);
}

void gd_circle_draw(Gd& g, int16_t x, int16_t y, int16_t radius, uint16_t style) {
    ClipPoint centre{x, y};
    list_to_screen_circle(g, centre, radius);
    const ClipWindow clip = drawing_clip(g);
    if (!clip_circle_accepts(clip, centre.x, centre.y, radius)) return;
    if (bird_mode(g) && !square_inside(clip, centre, radius)) return;
    g.d.p.line_style = style;
    const ClipPoint s = on_screen(g, centre);
    g.d.work.x1 = s.x;
    g.d.work.y1 = s.y;
    g.d.work.radius = radius;
    set_colours(g);
    backend_ops(g).draw_circle(g);
}

void gd_dot_draw(Gd& g, int16_t x, int16_t y) {
    ClipPoint p{x, y};
    list_to_screen_1(g, p);
    if (!clip_dot_accepts(drawing_clip(g), p)) return;
    const ClipPoint s = on_screen(g, p);
    g.d.work.x1 = s.x;
    g.d.work.y1 = s.y;
    set_colours(g);
    backend_ops(g).draw_dot(g);
}

void cursor_line(Gd& g, uint16_t style) {
    const WorkPoints& w = g.d.work;
    const WindowState& win = g.d.win;
    ClipPoint a{int16_t(uint16_t(w.x1) - uint16_t(win.origin_x)), int16_t(uint16_t(w.y1) - uint16_t(win.origin_y))};
    ClipPoint b{int16_t(uint16_t(w.x2) - uint16_t(win.origin_x)), int16_t(uint16_t(w.y2) - uint16_t(win.origin_y))};
    if (!clip_line(g.d.clip, a, b)) return;
    if (!bird_mode(g)) {
        put_points(g, on_screen(g, a), on_screen(g, b));
        backend_ops(g).draw_styled_line(g, style);
        return;
    }
    const BirdWindow& bird = g.d.bird;
    auto in_box = [&](ClipPoint p) {
        return ClipPoint{int16_t(uint16_t(bird_scale(g, p.x)) + uint16_t(bird.x)),
                         int16_t(uint16_t(bird_scale(g, p.y)) + uint16_t(bird.y))};
    };
    const ClipPoint ba = in_box(a), bb = in_box(b);
    line_abs(g, ScreenRect{ba.x, ba.y, bb.x, bb.y});
}

}  // namespace gd
