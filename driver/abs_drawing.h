#pragma once
#include <cstdint>

#include "driver/gd.h"

namespace gd {

// Drawing in absolute screen pixels for the driver's own screen furniture: not clipped, not recorded, in
// the colours last set.

// A solid line from (x1, y1) to (x2, y2) through the back-end's styled-line operation.
void line_abs(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

}  // namespace gd
