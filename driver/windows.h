#pragma once
#include "driver/gd.h"

namespace gd {

// Makes window 0 or 1 current: the current copy goes back into the stored record it belongs to, and the
// chosen record is copied in.
void select_window(Gd& g, uint16_t window);
// Loads the clip window from a clip rectangle (window coordinates, inclusive).
void set_clip_window(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

}  // namespace gd
