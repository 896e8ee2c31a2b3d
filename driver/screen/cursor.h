#pragma once
#include <cstdint>

#include "pc/core/regs.h"
#include "driver/core/gd.h"

namespace gd {

// Removes a shown graphics cursor before anything is drawn over it.
void cursor_hide(Gd& g);
// Shows a cursor that cursor_hide removed again, where it was, with the current type.
void cursor_show(Gd& g);
// Places the cursor of the current type at a screen point, or at a point of the current window.
void cursor_draw_at(Gd& g, int16_t x, int16_t y);
void cursor_place_rel(Gd& g, int16_t x, int16_t y);
// Removes the shown cursor (API code 23's removal).
void cursor_off(Gd& g);
// Moves the cursor of the current type to a screen point: drawn there unless it is shown there already.
void cursor_place(Gd& g, int16_t x, int16_t y);

// API code 22: BX, CX = the pointer in the current window's coordinates (list coordinates in scaled
// windows; 0, 0 is ignored); API code 23: the cursor removed.
void gd_cursor(Gd& g, pc::Regs& r);
void gd_cursor_off(Gd& g, pc::Regs& r);

}  // namespace gd
