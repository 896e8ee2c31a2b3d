#include "driver/view/zoom_ops.h"

#include <utility>

#include "driver/core/backend_ops.h"
#include "driver/core/variant.h"
#include "driver/core/word_arith.h"
#include "driver/display_list/display_list_later.h"
#include "driver/display_list/display_list_lifecycle.h"
#include "driver/display_list/grid_mask.h"
#include "driver/display_list/replay.h"
#include "driver/screen/cursor.h"
#include "driver/screen/panels.h"

namespace gd {

namespace {
constexpr uint16_t kViewResult = 0xFFFF;

// Logical shifts of a word: the pan and the view sizes are never negative.
int16_t shr(int16_t v, uint16_t n) { return int16_t(uint16_t(v) >> (n > 15 ? 15 : n)); }

// Corners of a window in order, for windows that come with their corners exchanged.
void order(int16_t& a, int16_t& b) {
    if (a > b) std::swap(a, b);
}

// Zoom all once the old view's mark is off.
void zoom_all_marked_off(Gd& g) {
    bird_mode_off(g);
    view_reset(g);
    view_cell_mask(g);
    view_redraw_tail(g);
}
}  // namespace

bool view_ops_off(const Gd& g) { return g.d.p.list_on == 0; }

void view_mark_off(Gd& g) { bird_view_frame(g); }

void view_cancel(Gd& g) {
    bird_view_frame(g);
    bird_mode_off(g);
}

// Filled here: the end of every view operation.
void view_redraw_tail(Gd& g) {
    bird_mode_off(g);
    drawing_area_frame(g);
    cursor_off(g);
    backend_ops(g).draw_clear_window(g);
    dl_regenerate(g);  // nothing while dynamic mode's zoom steps suppress it
    bird_view_frame(g);
    bird_mode_off(g);
}

void view_commit(Gd& g) {
    view_cell_mask(g);
    view_store(g);
    view_redraw_tail(g);
}

// A walk never takes more steps than there are pages to draw, so the loop ends also when an inactive store
// never reports the walk finished.
void view_slices_finish(Gd& g, uint16_t budget) {
    const uint32_t steps = g.d.dl.stored_pages / budget + 2;
    for (uint32_t i = 0; i < steps && g.d.replay.slice.finished == 0; ++i) dl_slice_step(g, budget);
}

void zoom_all(Gd& g) {
    if (view_ops_off(g)) return;
    view_mark_off(g);
    zoom_all_marked_off(g);
}

void zoom_in(Gd& g) {
    if (view_ops_off(g)) return;
    view_guard(g);
    if (g.d.view.current_shift == 0) return;
    view_mark_off(g);
    --g.d.view.current_shift;
    const ViewGeometry v = view_geometry(g);
    // The old corner plus half the new view: the centre stays where it was.
    const ViewCorner c{int16_t(shr(shr(v.w, v.k), 1) + shr(g.d.view.pan_x, uint16_t(v.k - 1))),
                       int16_t(shr(shr(v.h, v.k), 1) + shr(g.d.view.pan_y, uint16_t(v.k - 1)))};
    view_apply(g, c);
    view_commit(g);
}

void zoom_out(Gd& g) {
    if (view_ops_off(g)) return;
    view_guard(g);
    if (view_at_zoom_all(g)) return;
    view_mark_off(g);
    ++g.d.view.current_shift;
    if (view_at_zoom_all(g)) return zoom_all_marked_off(g);
    const ViewGeometry v = view_geometry(g);
    // The old corner minus a quarter of the new view.
    const ViewCorner c{int16_t(shr(g.d.view.pan_x, uint16_t(v.k + 1)) - shr(shr(v.w, v.k), 2)),
                       int16_t(shr(g.d.view.pan_y, uint16_t(v.k + 1)) - shr(shr(v.h, v.k), 2))};
    view_apply(g, c);
    view_commit(g);
}

void view_refresh(Gd& g) {
    if (view_ops_off(g)) return;
    view_guard(g);
    view_mark_off(g);
    view_redraw_tail(g);
}

void view_no_action(Gd&) {}

void view_zoom_to_window_at(Gd& g, ViewCorner c, int16_t w, int16_t h) {
    const ViewGeometry v = view_geometry(g);
    if (g.d.view.current_shift >= v.dc) return zoom_all_marked_off(g);
    c.x = int16_t(c.x - centring_margin(sar16(v.w, v.k), w, c.x));
    c.y = int16_t(c.y - centring_margin(sar16(v.h, v.k), h, c.y));
    view_apply(g, c);
    view_commit(g);
}

void gd_refresh(Gd& g, pc::Regs& r) {
    if (view_ops_off(g)) return;
    view_refresh(g);
    r.ax = kViewResult;
}

void gd_zoom_to_window(Gd& g, pc::Regs& r) {
    if (view_ops_off(g)) return;
    view_mark_off(g);
    const uint16_t dc = view_geometry(g).dc;
    int16_t x1 = sar16(int16_t(r.bx), dc), y1 = sar16(int16_t(r.cx), dc);
    int16_t x2 = sar16(int16_t(r.dx), dc), y2 = sar16(int16_t(r.si), dc);
    // Quarn names the corners in order; a window named the other way round is the same window.
    order(x1, x2);
    order(y1, y2);
    view_reset(g);
    const ViewGeometry v = view_geometry(g);
    const int16_t w = int16_t(x2 - x1), h = int16_t(y2 - y1);
    const uint16_t level = h > w ? named_window_level(h, v.h, v.dc) : named_window_level(w, v.w, v.dc);
    g.d.view.current_shift = level;
    view_zoom_to_window_at(g, ViewCorner{x1, y1}, w, h);
    r.ax = kViewResult;
}

void view_mask_of_rect(Gd& g, uint16_t width, uint16_t height, int16_t x, int16_t y) {
    const uint16_t da = g.d.view.current_shift;
    auto list = [&](int32_t v, int16_t pan) {
        const int16_t l = int16_t(shl16(uint16_t(v + pan), da));
        return l < 0 ? int16_t(0) : l;
    };
    const ViewState& view = g.d.view;
    g.d.dl.view_mask = rect_cell_mask(g, list(x, view.pan_x), list(y, view.pan_y), list(x + width, view.pan_x),
                                      list(y + height, view.pan_y));
}

// Filled here: a pixel read in an unscaled window sees the whole plane.
void zoom_all_unless_full(Gd& g) {
    if (view_at_zoom_all(g)) return bird_mode_off(g);
    g.d.win.unscaled = 0;
    zoom_all(g);
    g.d.win.unscaled = 1;
}

}  // namespace gd
