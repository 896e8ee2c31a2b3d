// The bird's-eye window at the foot of the menu column: the whole drawing at overview scale divided by the
// bird divisor, each recorded primitive copied into it once as it is recorded, and a mark of the part the
// drawing area shows.
#include <algorithm>
#include <optional>

#include "driver/core/variant.h"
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

// The view mark's rectangle in the box (absolute screen pixels), while a view other than zoom all shows.
std::optional<ScreenRect> view_mark_rect(const Gd& g) {
    if (view_at_zoom_all(g)) return std::nullopt;  // the whole box is the view, and no mark shows it
    const ViewGeometry geo = view_geometry(g);
    const ViewState& v = g.d.view;
    const BirdWindow& b = g.d.bird;
    auto in_box = [&](int32_t pan, int16_t origin) { return bird_scale(g, pan >> geo.k) + origin; };
    ClipPoint a{in_box(v.pan_x, b.x), in_box(v.pan_y, b.y)};
    ClipPoint z{in_box(int32_t(v.pan_x) + geo.w, b.x), in_box(int32_t(v.pan_y) + geo.h, b.y)};
    // A view always lies on the plane, so its mark inside the box; the box bounds it all the same.
    const ScreenRect box = bird_box(g);
    if (!clip_rect(make_clip_window(box.x1, box.y1, box.x2, box.y2), a, z)) return std::nullopt;
    return ScreenRect{int16_t(a.x), int16_t(a.y), int16_t(z.x), int16_t(z.y)};
}

// A part of the box inverted in the mark's colour: the mark shown, or taken away, there.
void mark_toggle(Gd& g, const ScreenRect& r) {
    backend_ops(g).acrtc_set_colours(g, kWriteXor, g.d.p.crosshair_colour, 0);
    rect_abs(g, r, true);
}

// Where a copy lands in the box (absolute screen pixels), from its points in window pixels of the box.
struct Extent {
    int32_t x1 = INT32_MAX, y1 = INT32_MAX, x2 = INT32_MIN, y2 = INT32_MIN;
    void add(ClipPoint p, int32_t r = 0) {
        x1 = std::min(x1, p.x - r);
        y1 = std::min(y1, p.y - r);
        x2 = std::max(x2, p.x + r);
        y2 = std::max(y2, p.y + r);
    }
};

// The part of the mark that a copy can touch.
std::optional<ScreenRect> under_mark(const Gd& g, const ScreenRect& mark, const Extent& e) {
    const int32_t ox = g.d.bird.x, oy = g.d.bird.y;
    const int32_t x1 = std::max<int32_t>(mark.x1, e.x1 + ox), y1 = std::max<int32_t>(mark.y1, e.y1 + oy);
    const int32_t x2 = std::min<int32_t>(mark.x2, e.x2 + ox), y2 = std::min<int32_t>(mark.y2, e.y2 + oy);
    if (x1 > x2 || y1 > y2) return std::nullopt;
    return ScreenRect{int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2)};
}

// A primitive just recorded, drawn again by its draw stage into the box: the whole plane (shift = zoom
// range, no pan), divided by the bird divisor, clipped to the box, the box's corner as the window origin.
// Colour, write mode and style are the primitive's own. Where the view mark covers the copy, the mark is
// taken away there first and put back after, so that the copy lies under the mark and the mark's next
// toggle leaves it as drawn. `extent` gives the copy's points in the box's window pixels.
template <class Points, class Draw>
void bird_copy(Gd& g, Points extent, Draw draw) {
    if (g.d.dl.record_flag == 0) return;
    const std::optional<ScreenRect> mark = view_mark_rect(g);
    ViewState& view = g.d.view;
    WindowState& win = g.d.win;
    const ViewState kept_view = view;
    const int16_t kept_x = win.origin_x, kept_y = win.origin_y;
    view.pan_x = view.pan_y = 0;
    view.current_shift = g.d.p.zoom_range;
    g.d.bird_mode = kOn;
    win.origin_x = g.d.bird.x;
    win.origin_y = g.d.bird.y;
    std::optional<ScreenRect> under;
    if (mark) {
        Extent e;
        extent(e);
        under = under_mark(g, *mark, e);
    }
    if (under) mark_toggle(g, *under);
    draw();
    if (under) mark_toggle(g, *under);
    win.origin_x = kept_x;
    win.origin_y = kept_y;
    view = kept_view;
    g.d.bird_mode = 0;
}

// The points of a copy as its draw stage transforms them.
struct CopyPoints {
    ClipPoint p[3];
    int n;
};
auto points(Gd& g, CopyPoints list) {
    return [&g, list](Extent& e) {
        for (int i = 0; i < list.n; ++i) {
            ClipPoint q = list.p[i];
            list_to_screen_1(g, q);
            e.add(q);
        }
    };
}
}  // namespace

void dl_bird_line(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t style) {
    bird_copy(g, points(g, {{{x1, y1}, {x2, y2}}, 2}), [&] { gd_line_draw(g, x1, y1, x2, y2, style); });
}

void dl_bird_box(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t fill) {
    bird_copy(g, points(g, {{{x1, y1}, {x2, y2}}, 2}), [&] { gd_box_draw(g, x1, y1, x2, y2, fill); });
}

void dl_bird_triangle(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3) {
    bird_copy(g, points(g, {{{x1, y1}, {x2, y2}, {x3, y3}}, 3}), [&] { gd_triangle_draw(g, x1, y1, x2, y2, x3, y3); });
}

void dl_bird_circle(Gd& g, int16_t x, int16_t y, int16_t radius, uint16_t style) {
    auto square = [&](Extent& e) {
        ClipPoint centre{x, y};
        int16_t r = radius;
        list_to_screen_circle(g, centre, r);
        e.add(centre, r);
    };
    bird_copy(g, square, [&] { gd_circle_draw(g, x, y, radius, style); });
}

// A marker is too small to show as its symbol: one dot at its position.
void dl_bird_marker(Gd& g, int16_t x, int16_t y, int16_t, int16_t) {
    bird_copy(g, points(g, {{{x, y}}, 1}), [&] { gd_dot_draw(g, x, y); });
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
    g.d.bird_mode = kOn;
    if (const std::optional<ScreenRect> mark = view_mark_rect(g)) mark_toggle(g, *mark);
    g.d.bird_mode = 0;
}

void bird_mode_toggle(Gd& g) { g.d.bird_mode = g.d.bird_mode == 0 ? kOn : 0; }

void bird_mode_off(Gd& g) { g.d.bird_mode = 0; }

}  // namespace gd
