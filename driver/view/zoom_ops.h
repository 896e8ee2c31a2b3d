#pragma once
#include "driver/core/gd.h"
#include "driver/view/view_arith.h"
#include "pc/core/regs.h"

namespace gd {

// The operations that change the view. Each ends with the drawing area cleared and regenerated from the
// list and the view mark shown for the new view; each does nothing while the display list is off. As
// actions of menu letters, hotkeys and icons they take no registers.

void zoom_all(Gd& g);        // the whole plane; not stored in the view ring
void zoom_in(Gd& g);         // one level closer about the centre; nothing at the closest level
void zoom_out(Gd& g);        // one level farther; reaching the zoom range is zoom all
void view_refresh(Gd& g);    // the same view cleared and regenerated
void view_no_action(Gd& g);  // nothing

// API code 60: the view redrawn. API code 61: BX, CX to DX, SI in list units zoomed to. Both answer
// AX = 0xFFFF, and leave AX as it came while the list is off.
void gd_refresh(Gd& g, pc::Regs& r);
void gd_zoom_to_window(Gd& g, pc::Regs& r);

// The view mask of a rectangle of the drawing area (closing the sub-window): width, height and its
// window-relative corner in pixels of the current view, taken to list coordinates (below 0 taken as 0).
void view_mask_of_rect(Gd& g, uint16_t width, uint16_t height, int16_t x, int16_t y);

// Steps the view operations share.
bool view_ops_off(const Gd& g);  // the display list is off: view entries return at once
void view_mark_off(Gd& g);       // the view mark removed before the view changes (drawn again by the tail)
void view_cancel(Gd& g);         // an abandoned operation: the old view's mark back, bird mode off
// A window from corner c of w by h overview pixels: centred in the view of level da, then either zoom
// all (da = dc) or the view set, stored in the ring and redrawn.
void view_zoom_to_window_at(Gd& g, ViewCorner c, int16_t w, int16_t h);
// The rest of a sliced regeneration under way, in steps of `budget` pages (at least 1) until it has finished.
void view_slices_finish(Gd& g, uint16_t budget);
// The view's words after a change: the view rectangle (parameters 238-241) and the view mask, then the
// view stored in the ring and the area redrawn.
void view_commit(Gd& g);

}  // namespace gd
