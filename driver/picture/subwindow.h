#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/regs.h"

namespace gd {

// The sub-window: one rectangle of the drawing window that the text console writes into while it is open
// and whose list content a picture save takes. Its corners are absolute screen pixels while it is open.

// API code 53: opened on BX, CX and DX, SI (two opposite corners, window-relative pixels), cleared when DI
// is non-zero. AX = 0 opened, 2 one is open already, 0xFFFD the left or top edge lies beyond the drawing
// window, 1 too small for one console cell.
void gd_subwindow_open(Gd& g, pc::Regs& r);
// API code 52: closed, cleared first when BX is non-zero, and the list drawn again into it. AX = 1 when
// none is open, else 0.
void gd_subwindow_close(Gd& g, pc::Regs& r);
// Closed without drawing: the console's size put back, x1 = y1 = 0, the open flag clear.
void subwindow_undo(Gd& g);

// The rectangle taken between absolute and window-relative pixels (a save works window-relative).
void subwindow_to_window(Gd& g);
void subwindow_to_screen(Gd& g);
// The clip window set to a window-relative rectangle cut to the drawing window's clip rectangle; false
// (and the clip window left) when nothing of it lies inside.
bool subwindow_clip(Gd& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The clip window back to the current window's clip rectangle.
void window_clip_restore(Gd& g);

}  // namespace gd
