// The autopan: while Quarn's pointer is on the screen's frame in drawing mode, the view moves towards that
// side by 32 screen pixels a step, each step cleared and regenerated in slices.
#include "driver/view/view_interactive.h"

#include "driver/core/backend_ops.h"
#include "driver/core/routine_id.h"
#include "driver/core/routines.h"
#include "driver/core/variant.h"
#include "driver/core/word_arith.h"
#include "driver/display_list/display_list_later.h"
#include "driver/display_list/grid_mask.h"
#include "driver/display_list/replay.h"
#include "driver/screen/cursor.h"
#include "driver/view/deferred_actions.h"
#include "driver/view/pointer_readers.h"
#include "driver/view/zoom_ops.h"

namespace gd {

namespace {
constexpr int16_t kStep = 32;
constexpr uint16_t kSliceExtra = 10;

// The sides of the screen's frame in the order they are tested, and the step towards each.
struct AutopanSide {
    int16_t dx, dy;
};
constexpr AutopanSide kSides[] = {{-kStep, 0}, {kStep, 0}, {0, -kStep}, {0, kStep}};  // left, right, up, down

const PanelRecord& frame_panel(const Gd& g) { return g.d.panels[kFramePanel - 1]; }
bool inside_frame(const Gd& g, int16_t x, int16_t y) {
    const PanelRecord& f = frame_panel(g);
    return x >= f.ix1 && x <= f.ix2 && y >= f.iy1 && y <= f.iy2;
}

// The side of the frame's inner rectangle a point outside it lies on: left, right, above, below.
uint16_t side_of(const PanelRecord& f, int16_t x, int16_t y) {
    if (x < f.ix1) return 0;
    if (x > f.ix2) return 1;
    if (y < f.iy1) return 2;
    return 3;
}
}  // namespace

void autopan_check(Gd& g) {
    if (view_ops_off(g) || (g.d.cfg.autopan & 1) == 0 || view_at_zoom_all(g)) return;
    if (inside_frame(g, g.d.input.pointer_x, g.d.input.pointer_y)) return;
    defer_action(g, shared_routine(ActionId::autopan_body));
}

void autopan_body(Gd& g) {
    if (view_ops_off(g)) return;
    view_guard(g);
    cursor_off(g);
    WindowState& win = g.d.win;
    const uint16_t mode = win.write_mode, colour = win.colour;
    const PanelRecord& f = frame_panel(g);
    const uint16_t budget = dl_slice_budget(g, kSliceExtra);
    ViewWork& w = g.d.view_work;
    bool walking = false;  // a sliced regeneration of this autopan is under way
    for (;;) {
        const PointerSample s = pointer_step(g);
        if (!s.present || inside_frame(g, s.x, s.y)) break;
        const ViewGeometry v = view_geometry(g);
        w.work_x = sar16(v.w, 1);
        w.work_y = sar16(v.h, 1);
        const uint16_t side = side_of(f, s.x, s.y);
        const AutopanSide& d = kSides[side];
        w.autopan_side = uint16_t(side + 1);
        // Towards the plane's left or top edge a view already there does not move; the right and bottom
        // edges stop it through view_clamp, and each step there regenerates the same view.
        if ((d.dx < 0 && g.d.view.pan_x == 0) || (d.dy < 0 && g.d.view.pan_y == 0)) continue;
        w.work_x = int16_t(w.work_x + d.dx);
        w.work_y = int16_t(w.work_y + d.dy);
        view_mark_off(g);
        view_apply(g, view_centre_at(g, w.work_x, w.work_y));
        view_cell_mask(g);
        cursor_off(g);
        backend_ops(g).draw_clear_window(g);
        dl_slice_start(g);
        walking = true;
        bird_view_frame(g);
        dl_slice_step(g, budget);
    }
    if (walking) view_slices_finish(g, dl_slice_budget(g, 0));
    bird_mode_off(g);
    win.write_mode = mode;
    win.colour = colour;
    g.d.cfg.autopan = 1;
}

}  // namespace gd
