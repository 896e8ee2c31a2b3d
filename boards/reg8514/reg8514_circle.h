#pragma once
#include "driver/core/gd.h"

namespace gd {

// Circles on the host: the midpoint circle, dot by dot with the style's pattern, or (style 7) a disc of
// horizontal spans, no row drawn twice.
void draw_circle_8514(Gd& g);

}  // namespace gd
