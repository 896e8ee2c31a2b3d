#pragma once
#include <cstdint>

#include "driver/gd.h"

namespace gd {

// Loads the clip window that every primitive is tested against from a clip rectangle (window
// coordinates, inclusive): whenever a window is made current or the layout is reset.
void set_clip_window(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

}  // namespace gd
