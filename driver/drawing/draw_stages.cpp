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
    return clip_outcodes(c, {p.x - r, p.y - r}, {p.x + r, p.y + r}) == 0;
}

ClipPoint on_screen(const Gd& g, ClipPoint p) { return {p.x + g.d.win.origin_x, p.y + g.d.win.origin_y}; }

// Whether an absolute point can be handed to the board, whose coordinates are words.
bool fits_word(ClipPoint p) { return p.x >= INT16_MIN && p.x <= INT16_MAX && p.y >= INT16_MIN && p.y <= INT16_MAX; }

// Clipped points are inside the window, so narrowing them for the board keeps them as they are.
void put_points(Gd& g, ClipPoint a, ClipPoint b) {
    WorkPoints& w = g.d.work;
    w.x1 = int16_t(a.x);
    w.y1 = int16_t(a.y);
    w.x2 = int16_t(b.x);
    w.y2 = int16_t(b.y);
}

void put_third(Gd& g, ClipPoint c) {
    g.d.work.x3 = int16_t(c.x);
    g.d.work.y3 = int16_t(c.y);
}

void set_colours(Gd& g) {
    backend_ops(g).acrtc_set_colours(g, g.d.win.write_mode, g.d.win.colour, g.d.p.background_colour);
}

void screen_line(Gd& g, ClipPoint a, ClipPoint b, uint16_t style) {
    put_points(g, a, b);
    set_colours(g);
    backend_ops(g).draw_styled_line(g, style);
}

void gd_line_out(Gd& g, ClipPoint a, ClipPoint b, uint16_t style) { screen_line(g, on_screen(g, a), on_screen(g, b), style); }

// Absolute corners put in order and drawn.
void screen_rectangle(Gd& g, ClipPoint a, ClipPoint b, bool filled) {
    if (b.x < a.x) std::swap(a.x, b.x);
    if (b.y < a.y) std::swap(a.y, b.y);
    put_points(g, a, b);
    set_colours(g);
    backend_ops(g).draw_rectangle(g, filled);
}

// Absolute centre and vertices that fit the board's words.
void screen_circle(Gd& g, ClipPoint s, int16_t radius, uint16_t style) {
    g.d.p.line_style = style;
    g.d.work.x1 = int16_t(s.x);
    g.d.work.y1 = int16_t(s.y);
    g.d.work.radius = radius;
    set_colours(g);
    backend_ops(g).draw_circle(g);
}

void screen_triangle(Gd& g, ClipPoint sa, ClipPoint sb, ClipPoint sc) {
    g.d.p.line_style = 0;
    set_colours(g);
    put_points(g, sa, sb);
    put_third(g, sc);
    backend_ops(g).fill_triangle(g);
}

void screen_dot(Gd& g, ClipPoint s) {
    g.d.work.x1 = int16_t(s.x);
    g.d.work.y1 = int16_t(s.y);
    set_colours(g);
    backend_ops(g).draw_dot(g);
}

// A window point on the screen as the board's 16-bit arithmetic gives it.
ClipPoint wrapped(const Gd& g, int16_t x, int16_t y) {
    return {wrap_s16(int32_t(x) + g.d.win.origin_x), wrap_s16(int32_t(y) + g.d.win.origin_y)};
}
}  // namespace

void order_by_y(ClipPoint (&v)[3]) {
    auto order = [&](int i, int j) {
        if (v[i].y > v[j].y) std::swap(v[i], v[j]);
    };
    order(0, 1);
    order(0, 2);
    order(1, 2);
}

void line_out(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t style) {
    screen_line(g, wrapped(g, x1, y1), wrapped(g, x2, y2), style);
}

void box_out(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool filled) {
    screen_rectangle(g, wrapped(g, x1, y1), wrapped(g, x2, y2), filled);
}

void circle_out(Gd& g, int16_t x, int16_t y, int16_t radius, uint16_t style) {
    if (radius < 0) return;
    screen_circle(g, wrapped(g, x, y), radius, style);
}

void triangle_out(Gd& g, ClipPoint a, ClipPoint b, ClipPoint c) {
    ClipPoint v[3] = {a, b, c};
    order_by_y(v);
    screen_triangle(g, wrapped(g, int16_t(v[0].x), int16_t(v[0].y)), wrapped(g, int16_t(v[1].x), int16_t(v[1].y)),
                 wrapped(g, int16_t(v[2].x), int16_t(v[2].y)));
}

void dot_out(Gd& g, int16_t x, int16_t y) { screen_dot(g, wrapped(g, x, y)); }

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

void box_clip_draw(Gd& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool filled) {
    ClipPoint a{x1, y1}, b{x2, y2};
    if (!clip_rect(drawing_clip(g), a, b)) return;
    screen_rectangle(g, on_screen(g, a), on_screen(g, b), filled);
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
    const ClipPoint sa = on_screen(g, a), sb = on_screen(g, b), sc = on_screen(g, c);
    if (fits_word(sa) && fits_word(sb) && fits_word(sc)) return screen_triangle(g, sa, sb, sc);
    g.d.p.line_style = 0;
    set_colours(g);
    // A vertex beyond a word: the part inside the window drawn as a fan of triangles.
    const ClippedPolygon part = clip_triangle_to_window(clip, a, b, c);
    for (int i = 1; i + 1 < part.count; ++i) {
        put_points(g, on_screen(g, part.v[0]), on_screen(g, part.v[i]));
        put_third(g, on_screen(g, part.v[i + 1]));
        backend_ops(g).fill_triangle(g);
    }
}

void gd_circle_draw(Gd& g, int16_t x, int16_t y, int16_t radius, uint16_t style) {
    if (radius < 0) return;  // no circle has a negative radius; the board would walk one of 65534
    ClipPoint centre{x, y};
    list_to_screen_circle(g, centre, radius);
    const ClipWindow clip = drawing_clip(g);
    if (!clip_circle_accepts(clip, centre.x, centre.y, radius)) return;
    if (bird_mode(g) && !square_inside(clip, centre, radius)) return;
    const ClipPoint s = on_screen(g, centre);
    if (!fits_word(s)) return;  // a centre the board cannot be given: no outline that far off reaches the window
    screen_circle(g, s, radius, style);
}

void gd_dot_draw(Gd& g, int16_t x, int16_t y) {
    ClipPoint p{x, y};
    list_to_screen_1(g, p);
    if (!clip_dot_accepts(drawing_clip(g), p)) return;
    screen_dot(g, on_screen(g, p));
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
    auto in_box = [&](ClipPoint p) { return ClipPoint{bird_scale(g, p.x) + bird.x, bird_scale(g, p.y) + bird.y}; };
    const ClipPoint ba = in_box(a), bb = in_box(b);
    line_abs(g, ScreenRect{int16_t(ba.x), int16_t(ba.y), int16_t(bb.x), int16_t(bb.y)});
}

}  // namespace gd
