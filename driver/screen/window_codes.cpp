// API codes 3 and 4 (the drawing lock, or in overlay mode window 1 shown and hidden) and 5 and 6 (the
// window and the screen cleared).
#include "driver/core/handlers.h"
#include "driver/core/variant.h"
#include "driver/display_list/display_list_lifecycle.h"
#include "driver/screen/cursor.h"
#include "driver/screen/later_steps.h"
#include "driver/screen/windows.h"

namespace gd {

namespace {
constexpr uint16_t kLocked = 0xFFFF;

// The one-shot parameter 103, or normal mode: API codes 3 and 4 work on the drawing lock.
bool acts_on_lock(Gd& g) { return g.d.p.lock_one_shot != 0 || g.d.p.overlay_mode == 0; }

void lock_done(Gd& g, pc::Regs& r, uint16_t lock) {
    g.d.p.drawing_lock = lock;
    g.d.p.lock_one_shot = 0;
    r.ax = 0;
}

// The screen under window 1's rectangle (its origin plus its clip rectangle) saved; the handle.
uint16_t overlay_area_save(Gd& g) {
    const WindowState& w = window_record(g, 1);
    return area_save(g, int16_t(w.origin_x + w.clip_x1), int16_t(w.origin_y + w.clip_y1),
                     int16_t(w.origin_x + w.clip_x2), int16_t(w.origin_y + w.clip_y2));
}

void area_restore_release(Gd& g, uint16_t& handle) {
    area_restore(g, handle);
    area_release(g, handle);
    handle = 0;
}

// Window 1 hidden: its contents kept when the overlay code saved areas of its own, window 0 current, the
// screen beneath put back.
void overlay_leave(Gd& g) {
    DriverData& d = g.d;
    if (d.window1_shown == 0) return;
    cursor_hide(g);
    if (areas_in_use(g) && d.overlay_saves > 0) d.overlay_area_kept = overlay_area_save(g);
    select_window(g, 0);
    area_restore_release(g, d.overlay_area_beneath);
    d.window1_shown = 0;
}
}  // namespace

// API code 4: the drawing lock on; in overlay mode window 1 shown over the screen, which is saved first.
void gd_suspend(Gd& g, pc::Regs& r) {
    DriverData& d = g.d;
    if (acts_on_lock(g)) {
        backend_ops(g).drawing_lock_on(g);
        return lock_done(g, r, kLocked);
    }
    cursor_hide(g);
    if (d.window1_shown != 0) return;
    d.overlay_area_beneath = overlay_area_save(g);
    select_window(g, 1);
    area_restore_release(g, d.overlay_area_kept);
    d.window1_shown = 1;
}

// API code 3: the drawing lock off; in overlay mode window 1 hidden again.
void gd_resume(Gd& g, pc::Regs& r) {
    if (acts_on_lock(g)) {
        backend_ops(g).drawing_lock_off(g);
        return lock_done(g, r, 0);
    }
    cursor_hide(g);
    overlay_leave(g);
}

// API code 5: the current window cleared to colour 0; the list cut back to its checkpoint and drawn
// again, or emptied. In full-screen mode the list stays.
void gd_clear_window(Gd& g, pc::Regs&) {
    cursor_hide(g);
    backend_ops(g).draw_clear_window(g);
    if (g.d.p.full_screen_window != 0) return;
    if (g.d.p.checkpoint_flag != 0)
        dl_revert(g);
    else
        dl_clear(g);
}

// API code 6: the list emptied, the pick box off, the text cursor home and off, the screen cleared. The
// panels are not drawn again (API code 14 does that). Nothing at all in full-screen mode.
void gd_clear_screen(Gd& g, pc::Regs&) {
    DriverData& d = g.d;
    if (d.p.full_screen_window != 0) return;
    cursor_hide(g);
    d.p.checkpoint_flag = 0;
    dl_clear(g);
    d.p.pick_box_on = 0;
    d.pick_box_shown = 0;
    d.win.text_cursor_shape = 0;
    d.win.text_cursor_row = 1;
    d.win.text_cursor_col = 1;
    backend_ops(g).draw_clear_screen(g);
}

}  // namespace gd
