#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// The store gauge on the three lowest screen rows: a value v (a page or slot number) is drawn at x = v >> 4,
// one pixel per 16 pages. gauge_draw_scale, gauge_page_dot and gauge_store_full are declared with the
// list's other steps (driver/display_list/display_list_later.h).

// One dot at v on the current gauge row, in replace mode; nothing when it lies right of the screen.
void gauge_dot(Gd& g, uint16_t v, uint16_t colour);
// The current row from x = 0 to the end value's x (at most Xmax - 1): erased solid, then drawn in the
// colour with the line style.
void gauge_row_segment(Gd& g, uint16_t end_value, uint16_t colour, uint16_t style);
// The current row between WorkPoints x1 and x2 with the line style.
void gauge_row_draw(Gd& g, uint16_t style);
// The full bar alone, the list's words left as they are.
void gauge_full_bar(Gd& g);
// A segment of both scale rows between the whole scale and the XMS block's: the end value, its colour
// and line style.
struct GaugeSegment {
    uint16_t end_value, colour, style;
};
// The scale (gauge_draw_scale) with a further segment of a back-end's store drawn over the whole scale's
// before the XMS block's (none: nullptr).
void gauge_draw_scale_with(Gd& g, const GaugeSegment* between);
// The gauge drawn afresh for the store as it is: the scale, a dot for the stored pages, the full bar while
// the store refuses.
void gauge_redraw(Gd& g);

}  // namespace gd
