#include "driver/view/view_interactive.h"

#include <algorithm>
#include <utility>

#include "driver/clients/host_link.h"
#include "driver/core/backend_ops.h"
#include "driver/core/variant.h"
#include "driver/core/word_arith.h"
#include "driver/core/write_modes.h"
#include "driver/display_list/display_list_later.h"
#include "driver/display_list/grid_mask.h"
#include "driver/display_list/replay.h"
#include "driver/drawing/absolute_drawing.h"
#include "driver/drawing/draw_stages.h"
#include "driver/screen/cursor.h"
#include "driver/view/pointer_readers.h"
#include "driver/view/zoom_ops.h"

namespace gd {

namespace {
constexpr uint16_t kCrosshair = 0, kPickBoxOnly = 4;
constexpr uint16_t kSliceExtra = 10;

bool bird_on(const Gd& g) { return g.d.bird_mode != 0; }

void bird_mode_on(Gd& g) {
    if (!bird_on(g)) bird_mode_toggle(g);
}

// The band or frame in XOR: in the drawing window, or scaled into the bird's-eye window in bird mode.
void view_draw_band(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (!bird_on(g)) return box_clip_draw(g, x1, y1, x2, y2, false);
    const BirdWindow& b = g.d.bird;
    const uint16_t d = std::max<uint16_t>(b.divisor, 1);
    auto scale = [&](int16_t v, int16_t origin) { return int16_t(uint16_t(v) / d + origin); };
    int16_t ax = scale(x1, b.x), ay = scale(y1, b.y), bx = scale(x2, b.x), by = scale(y2, b.y);
    if (ax > bx) std::swap(ax, bx);
    if (ay > by) std::swap(ay, by);
    rect_abs(g, ScreenRect{ax, ay, bx, by}, true);
}

void band_draw(Gd& g) {
    const ViewWork& w = g.d.view_work;
    view_draw_band(g, w.band_x1, w.band_y1, w.band_x2, w.band_y2);
}

// The drags draw in XOR in the cursor colour; the action runner puts write mode and colour back.
void xor_in_cursor_colour(Gd& g) {
    g.d.win.write_mode = kWriteXor;
    g.d.win.colour = g.d.p.crosshair_colour;
}

// Band corners from the screen to overview pixels: nothing at zoom all or in bird mode, where the drawing
// area already shows the whole drawing.
void view_corners_to_full(Gd& g) {
    if (view_at_zoom_all(g) || bird_on(g)) return;
    const ViewGeometry v = view_geometry(g);
    ViewWork& w = g.d.view_work;
    auto full = [&](int16_t c, int16_t pan) { return sar16(int16_t(uint16_t(c + pan)), v.k); };
    w.band_x1 = full(w.band_x1, g.d.view.pan_x);
    w.band_x2 = full(w.band_x2, g.d.view.pan_x);
    w.band_y1 = full(w.band_y1, g.d.view.pan_y);
    w.band_y2 = full(w.band_y2, g.d.view.pan_y);
}

// The zoom band: a first corner (the digitizer menu button switches bird mode meanwhile), then a band whose
// second corner follows the pointer. Returns the ending event: select with the corners in overview pixels,
// or abort.
PointerSample view_zoom_window_drag(Gd& g) {
    ParamWords& p = g.d.p;
    ViewWork& w = g.d.view_work;
    const uint16_t cursor_type = p.cursor_type;
    xor_in_cursor_colour(g);
    p.line_style = 0;
    for (;;) {
        p.cursor_type = kCrosshair;
        PointerSample s = pointer_next_event(g);
        if (pointer_aborts(g, s)) {
            wait_release(g);
            cursor_off(g);
            p.cursor_type = cursor_type;
            return s;
        }
        if (s.event == g.d.cfg.digitizer_button) {
            cursor_off(g);
            wait_release(g);
            bird_mode_toggle(g);
            continue;
        }
        if (s.event != g.d.host.event_select) continue;
        w.band_x1 = s.x;
        w.band_y1 = s.y;
        if (!bird_on(g)) cursor_off(g);
        for (;;) {
            w.band_x2 = s.x;
            w.band_y2 = s.y;
            band_draw(g);
            p.cursor_type = kPickBoxOnly;
            s = pointer_next_event(g);
            band_draw(g);
            if (pointer_aborts(g, s)) {
                wait_release(g);
                break;  // a new first corner
            }
            if (s.event == g.d.host.event_select) {
                wait_release(g);
                cursor_off(g);
                p.cursor_type = cursor_type;
                view_corners_to_full(g);
                return s;
            }
        }
    }
}

// The view centred on a point of the whole drawing (overview pixels), its mark shown again.
void view_centre_on_pointer(Gd& g, int16_t qx, int16_t qy) {
    view_mark_off(g);
    const ViewGeometry v = view_geometry(g);
    auto axis = [&](int16_t q, int16_t extent) {
        return int16_t(q - int16_t(uint16_t(uint16_t(extent) >> 1) >> std::min<uint16_t>(v.k, 15)));
    };
    view_apply(g, ViewCorner{axis(qx, v.w), axis(qy, v.h)});
    view_cell_mask(g);
    bird_view_frame(g);
}

void pan_to_point(Gd& g, int16_t px, int16_t py) {
    view_apply(g, view_centre_at(g, px, py));
    view_commit(g);
}

// A zoom step of dynamic mode: the area cleared and the view stored, the list not drawn.
void suppressed(Gd& g, void (*step)(Gd&)) {
    g.d.replay.regen_suppressed = 1;
    step(g);
    g.d.replay.regen_suppressed = 0;
}

bool pans_off(const Gd& g) { return view_ops_off(g) || view_at_zoom_all(g); }

}  // namespace

void zoom_window(Gd& g) {
    if (view_ops_off(g)) return;
    view_guard(g);
    view_mark_off(g);
    const PointerSample end = view_zoom_window_drag(g);
    bird_mode_off(g);
    if (pointer_aborts(g, end)) return view_cancel(g);
    ViewWork& w = g.d.view_work;
    if (w.band_x1 >= w.band_x2) std::swap(w.band_x1, w.band_x2);
    if (w.band_y1 >= w.band_y2) std::swap(w.band_y1, w.band_y2);
    const int16_t bw = int16_t(w.band_x2 - w.band_x1), bh = int16_t(w.band_y2 - w.band_y1);
    const ViewGeometry v = view_geometry(g);
    const uint16_t level = bh > bw ? band_window_level(bh, v.h, v.dc) : band_window_level(bw, v.w, v.dc);
    // A band as large as the whole area fits no closer level: it shows the whole drawing.
    g.d.view.current_shift = std::min(level, v.dc);
    view_zoom_to_window_at(g, ViewCorner{w.band_x1, w.band_y1}, bw, bh);
}

void pan_cursor(Gd& g) {
    if (pans_off(g)) return;
    view_guard(g);
    view_mark_off(g);
    ParamWords& p = g.d.p;
    const uint16_t cursor_type = p.cursor_type;
    p.cursor_type = kCrosshair;
    PointerSample s{};
    do {
        s = pointer_next_event(g);
    } while (!pointer_aborts(g, s) && s.event != g.d.host.event_select);
    wait_release(g);
    cursor_off(g);
    p.cursor_type = cursor_type;
    if (pointer_aborts(g, s)) return view_cancel(g);
    pan_to_point(g, s.x, s.y);
}

void pan_to_pointer(Gd& g) {
    if (pans_off(g)) return;
    view_guard(g);
    view_mark_off(g);
    const HostLink& h = g.d.host;
    const int16_t x = round_to_word(scale_ratio(g.d.input.area_x, h.units_per_area_pixel_x));
    const int16_t y = round_to_word(scale_ratio(h.area_height - g.d.input.area_y, h.units_per_area_pixel_y));
    pan_to_point(g, x, y);
}

void pan_window(Gd& g) {
    if (pans_off(g)) return;
    view_guard(g);
    view_mark_off(g);
    bird_mode_on(g);
    const ViewGeometry v = view_geometry(g);
    ViewWork& f = g.d.view_work;
    f.band_x1 = sar16(g.d.view.pan_x, v.k);
    f.band_y1 = sar16(g.d.view.pan_y, v.k);
    const int16_t w = sar16(v.w, v.k), h = sar16(v.h, v.k);
    f.band_x2 = int16_t(f.band_x1 + w);
    f.band_y2 = int16_t(f.band_y1 + h);

    ParamWords& p = g.d.p;
    const uint16_t cursor_type = p.cursor_type;
    xor_in_cursor_colour(g);
    p.cursor_type = kPickBoxOnly;
    // The whole pointer range moves the frame's corner over 0..W - w and 0..H - h.
    drag_scale_set(g, int16_t(v.w - w), int16_t(v.h - h));
    PointerSample s{};
    for (;;) {
        band_draw(g);
        s = pointer_next_event(g);
        band_draw(g);
        if (!pointer_is_move(g, s)) break;
        f.band_x1 = s.x;
        f.band_y1 = s.y;
        f.band_x2 = int16_t(s.x + w);
        f.band_y2 = int16_t(s.y + h);
    }
    wait_release(g);
    cursor_off(g);
    p.cursor_type = cursor_type;
    const HostPoint ref = drag_scale_reset(g, s.x, s.y);
    if (pointer_aborts(g, s)) return view_cancel(g);

    bird_mode_off(g);
    ViewState& view = g.d.view;
    view.pan_x = std::max<int16_t>(int16_t(shl16(uint16_t(f.band_x1), v.k)), 0);
    view.pan_y = std::max<int16_t>(int16_t(shl16(uint16_t(f.band_y1), v.k)), 0);
    view.ref_x = ref.x;
    view.ref_y = ref.y;
    view_commit(g);
}

void pan_dynamic(Gd& g) {
    if (view_ops_off(g)) return;
    view_guard(g);
    ParamWords& p = g.d.p;
    const uint16_t cursor_type = p.cursor_type;
    if (view_at_zoom_all(g)) suppressed(g, zoom_in);
    p.cursor_type = kPickBoxOnly;
    const uint16_t budget = dl_slice_budget(g, kSliceExtra);
    bool leave = false;
    while (!leave) {
        // The redraw starts from the sample below, which sets the view before a slice is drawn: centring on
        // the work point first would be replaced at once (and, with no pointer, would move a view that
        // nobody asked to move).
        cursor_off(g);
        backend_ops(g).draw_clear_window(g);
        dl_slice_start(g);
        const PointerSample sample = pointer_event(g);
        if (!sample.present) break;
        view_centre_on_pointer(g, sample.x, sample.y);
        for (;;) {
            const PointerSample s = pointer_event(g);
            if (!s.present) {
                leave = true;
                break;
            }
            if (pointer_is_move(g, s)) {
                if (s.x == sample.x && s.y == sample.y) {
                    dl_slice_step(g, budget);
                    continue;
                }
                break;  // the next round samples the new position
            }
            if (s.event == g.d.host.event_abort) {
                suppressed(g, zoom_out);
                leave = view_at_zoom_all(g);
                break;
            }
            if (s.event == g.d.cfg.digitizer_button) {
                suppressed(g, zoom_in);
                break;
            }
            leave = true;
            break;
        }
    }
    if (view_at_zoom_all(g)) {
        zoom_all(g);
    } else {
        view_slices_finish(g, budget);
        view_store(g);
        bird_mode_off(g);
    }
    cursor_off(g);
    p.cursor_type = cursor_type;
}

}  // namespace gd
