#include "driver/view_ring.h"

#include <algorithm>

#include "driver/display_list_later.h"
#include "driver/display_list_lifecycle.h"
#include "driver/grid_mask.h"
#include "driver/host_link.h"
#include "driver/word_arith.h"

namespace gd {

namespace {
constexpr uint16_t kLastSlot = kViewRingSlots - 1;

const WindowState& window0(const Gd& g) { return g.d.current_window == 0 ? g.d.win : g.d.win0; }

ViewRecord& slot_at(Gd& g, uint16_t index) { return g.d.cfg.views[std::min(index, kLastSlot)]; }

// One axis of a loaded view, as the zoom operations clamp a corner: the corner (pan >> k, in overview
// pixels) moved back so that a view of extent >> k ends at the plane's edge, and a corner left of or above
// the plane put at 0. Every view the driver stores has pan = corner << k, and comes back as it was.
struct Axis {
    int16_t pan;
    int16_t corner;
};
Axis clamp_axis(int16_t pan, int16_t extent, uint16_t k) {
    int16_t c = sar16(pan, k);
    const int16_t view = sar16(extent, k);
    if (int32_t(view) + c >= extent) c = int16_t(extent - view);
    const int16_t moved = int16_t(shl16(uint16_t(c), k));
    if (c < 0 || moved < 0) return {0, 0};
    return {moved, c};
}

// The ring's view shown: the drawing area redrawn from the list, the view mark moved with it.
void show_slot(Gd& g, uint16_t index) {
    g.d.view_ring_index = index;
    view_load(g, slot_at(g, index));
    view_cell_mask(g);
    view_redraw_tail(g);
}
}  // namespace

void view_store(Gd& g) {
    const uint16_t index = g.d.view_ring_index >= kLastSlot ? 0 : uint16_t(g.d.view_ring_index + 1);
    g.d.view_ring_index = index;
    const ViewState& v = g.d.view;
    slot_at(g, index) = ViewRecord{v.current_shift, uint16_t(v.pan_x), uint16_t(v.pan_y), v.ref_x, v.ref_y};
}

void view_next(Gd& g) {
    if (g.d.p.list_on == 0) return;
    bird_view_frame(g);  // the old view's mark off
    const uint16_t index = g.d.view_ring_index >= kLastSlot ? 0 : uint16_t(g.d.view_ring_index + 1);
    show_slot(g, index);
}

void view_previous(Gd& g) {
    if (g.d.p.list_on == 0) return;
    bird_view_frame(g);
    const uint16_t index = g.d.view_ring_index == 0 ? kLastSlot : std::min<uint16_t>(g.d.view_ring_index - 1, kLastSlot);
    show_slot(g, index);
}

void view_load(Gd& g, const ViewRecord& slot) {
    const uint16_t dc = g.d.p.zoom_range;
    if (slot.level > dc) return view_reset(g);
    const uint16_t k = uint16_t(dc - slot.level);
    const WindowState& w0 = window0(g);
    const Axis x = clamp_axis(int16_t(slot.origin_x), w0.clip_x2, k);
    const Axis y = clamp_axis(int16_t(slot.origin_y), w0.clip_y2, k);
    ViewState& v = g.d.view;
    v.current_shift = slot.level;
    v.pan_x = x.pan;
    v.pan_y = y.pan;
    v.ref_x = slot.ref_x;
    v.ref_y = slot.ref_y;
    // A corner that had to move takes the reference point of where it went.
    const HostLink& h = g.d.host;
    if (x.pan != int16_t(slot.origin_x)) v.ref_x = round_to_word(x.corner * h.units_per_area_pixel_x);
    if (y.pan != int16_t(slot.origin_y)) v.ref_y = round_to_word(y.corner * h.units_per_area_pixel_y);
}

}  // namespace gd
