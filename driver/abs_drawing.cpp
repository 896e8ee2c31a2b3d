/*
 * Hands one line to the back-end through the shared work points.
 */
#include "driver/abs_drawing.h"

#include "driver/variant.h"

namespace gd {

void line_abs(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    WorkPoints& w = g.d.work;
    w.x1 = x1;
    w.y1 = y1;
    w.x2 = x2;
    w.y2 = y2;
    // The call carries no coordinates, so the stores must precede it.
    backend_ops(g).draw_styled_line(g, 0);
}

}  // namespace gd
