#pragma once
#include <cstdint>

#include "driver/gd.h"

namespace gd {

// A rectangle in absolute screen pixels, corners inclusive.
struct ScreenRect {
    int16_t x1, y1, x2, y2;
};

// Drawing in absolute screen pixels: no window origin, no clipping, nothing recorded, in the colours the
// caller set last.

// A solid line (style 0) between the two corners.
void line_abs(Gd& g, ScreenRect r);

}  // namespace gd
