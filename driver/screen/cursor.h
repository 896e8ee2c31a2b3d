#pragma once
#include <cstdint>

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

}  // namespace gd
