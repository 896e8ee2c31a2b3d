#include "driver/view/view_ring.h"

#include <algorithm>

#include "driver/core/word_arith.h"
#include "driver/display_list/display_list_later.h"
#include "driver/display_list/display_list_lifecycle.h"
#include "driver/display_list/grid_mask.h"
#include "driver/view/view_arith.h"
#include "driver/view/zoom_ops.h"

namespace gd {

namespace {
constexpr uint16_t kLastSlot = kViewRingSlots - 1;

ViewRecord& slot_at(Gd& g, uint16_t index) { return g.d.cfg.views[std::min(index, kLastSlot)]; }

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
    if (view_ops_off(g)) return;
    view_mark_off(g);
    const uint16_t index = g.d.view_ring_index >= kLastSlot ? 0 : uint16_t(g.d.view_ring_index + 1);
    show_slot(g, index);
}

void view_previous(Gd& g) {
    if (view_ops_off(g)) return;
    view_mark_off(g);
    const uint16_t index =
        g.d.view_ring_index == 0 ? kLastSlot : std::min<uint16_t>(g.d.view_ring_index - 1, kLastSlot);
    show_slot(g, index);
}

void view_load(Gd& g, const ViewRecord& slot) {
    if (slot.level > g.d.p.zoom_range) return view_reset(g);
    ViewState& v = g.d.view;
    v.current_shift = slot.level;
    const ViewGeometry geo = view_geometry(g);
    const int16_t pan_x = int16_t(slot.origin_x), pan_y = int16_t(slot.origin_y);
    // A view off the plane goes through the zoom operations' clamp, its reference point following the
    // corner; a pan on the plane is taken as stored, with its stored reference point.
    const ViewCorner corner{sar16(pan_x, geo.k), sar16(pan_y, geo.k)};
    ViewCorner clamped = corner;
    view_clamp(g, clamped);
    view_apply(g, corner);
    if (pan_x >= 0 && clamped.x == corner.x) {
        v.pan_x = pan_x;
        v.ref_x = slot.ref_x;
    }
    if (pan_y >= 0 && clamped.y == corner.y) {
        v.pan_y = pan_y;
        v.ref_y = slot.ref_y;
    }
}

}  // namespace gd
