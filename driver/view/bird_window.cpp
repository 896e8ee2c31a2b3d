// The bird's-eye window at the foot of the menu column: the whole drawing at overview scale divided by the
// bird divisor, each recorded primitive copied into it once as it is recorded, and a mark of the part the
// drawing area shows.
#include "driver/core/variant.h"
#include "driver/core/word_arith.h"
#include "driver/core/write_modes.h"
#include "driver/display_list/display_list_later.h"
#include "driver/drawing/absolute_drawing.h"
#include "driver/drawing/clipping.h"
#include "driver/drawing/draw_stages.h"
#include "driver/drawing/view_transform.h"
#include "driver/view/view_arith.h"

namespace gd {

namespace {
constexpr uint16_t kOn = 0xFFFF;
constexpr uint16_t kOutlineColour = 7;

// The box in absolute screen pixels: from the bird origin to origin + (width, height).
ScreenRect bird_box(const Gd& g) {
    const BirdWindow& b = g.d.bird;
    return {b.x, b.y, int16_t(uint16_t(b.x) + b.width), int16_t(uint16_t(b.y) + b.height)};
}

// A primitive just recorded, drawn again by its draw stage into the box: the whole plane (shift = zoom
// range, no pan), divided by the bird divisor, clipped to the box, the box's corner as the window origin.
// Colour, write mode and style are the primitive's own.
template <class Draw>
void bird_copy(Gd& g, Draw draw) {
    if (g.d.dl.record_flag == 0) return;
    ViewState& view = g.d.view;
    WindowState& win = g.d.win;
    const ViewState kept_view = view;
    const int16_t kept_x = win.origin_x, kept_y = win.origin_y;
    view.pan_x = view.pan_y = 0;
    view.current_shift = g.d.p.zoom_range;
    g.d.bird_mode = kOn;
    win.origin_x = g.d.bird.x;
    win.origin_y = g.d.bird.y;
    draw();
    win.origin_x = kept_x;
    win.origin_y = kept_y;
    view = kept_view;
    g.d.bird_mode = 0;
}

// A corner of the view in the box: shifted to overview pixels, divided, the bird origin added.
int16_t in_box(const Gd& g, int16_t v, uint16_t k, int16_t origin) {
    return int16_t(uint16_t(bird_scale(g, sar16(v, k))) + uint16_t(origin));
}
}  // namespace

void dl_bird_line(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t style) {
    bird_copy(g, [&] { gd_line_draw(g, x1, y1, x2, y2, style); });
}

void dl_bird_box(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t fill) {
    bird_copy(g, [&] { gd_box_draw(g, x1, y1, x2, y2, fill); });
}

void dl_bird_triangle(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3) {
    bird_copy(g, [&] { gd_triangle_draw(g, x1, y1, x2, y2, x3, y3); });
}

void dl_bird_circle(Gd& g, int16_t x, int16_t y, int16_t radius, uint16_t style) {
    bird_copy(g, [&] { gd_circle_draw(g, x, y, radius, style); });
}

// A marker is too small to show as its symbol: one dot at its position.
void dl_bird_marker(Gd& g, int16_t x, int16_t y, int16_t, int16_t) {
    bird_copy(g, [&] { gd_dot_draw(g, x, y); });
}

void bird_window_draw(Gd& g) {
    if (g.d.p.list_on == 0) return;
    const ScreenRect box = bird_box(g);
    const BackEndOps& ops = backend_ops(g);
    ops.acrtc_set_colours(g, kWriteReplace, 0, g.d.p.background_colour);
    rect_abs(g, box, true);
    ops.acrtc_set_colours(g, kWriteReplace, kOutlineColour, g.d.p.background_colour);
    rect_abs(g, box, false);
}

void bird_view_frame(Gd& g) {
    if (view_at_zoom_all(g)) return;  // the whole box is the view, and no mark shows it
    g.d.bird_mode = kOn;
    const ViewGeometry geo = view_geometry(g);
    const ViewState& v = g.d.view;
    const BirdWindow& b = g.d.bird;
    ClipPoint a{in_box(g, v.pan_x, geo.k, b.x), in_box(g, v.pan_y, geo.k, b.y)};
    ClipPoint z{in_box(g, int16_t(uint16_t(v.pan_x) + uint16_t(geo.w)), geo.k, b.x),
                in_box(g, int16_t(uint16_t(v.pan_y) + uint16_t(geo.h)), geo.k, b.y)};
    // A view always lies on the plane, so its mark inside the box; the box bounds it all the same.
    const ScreenRect box = bird_box(g);
    if (clip_rect(make_clip_window(box.x1, box.y1, box.x2, box.y2), a, z)) {
        backend_ops(g).acrtc_set_colours(g, kWriteXor, g.d.p.w1150, 0);
        rect_abs(g, {a.x, a.y, z.x, z.y}, true);
    }
    g.d.bird_mode = 0;
}

void bird_mode_toggle(Gd& g) { g.d.bird_mode = g.d.bird_mode == 0 ? kOn : 0; }

void bird_mode_off(Gd& g) { g.d.bird_mode = 0; }

}  // namespace gd
