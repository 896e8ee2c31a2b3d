#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// A rectangle in absolute screen pixels, corners inclusive.
struct ScreenRect {
    int16_t x1, y1, x2, y2;
};
// Whether the rectangle holds the point, its edges included.
constexpr bool point_in_rect(ScreenRect r, int16_t x, int16_t y) {
    return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
}

// Drawing for the panels, menus and icons in absolute screen pixels: no window origin, no clipping,
// nothing recorded. The lines and rectangles draw in the colours the caller set last; the bevels set their
// own (replace mode, the bevel colours of parameters 1042 and 1043).

// A solid line (style 0) between the two corners.
void line_abs(Gd& g, ScreenRect r);
// An outline, or a filled rectangle.
void rect_abs(Gd& g, ScreenRect r, bool filled);
// `count` outlines, each one pixel further inward; it stops early once nothing is left inside.
void rect_thick(Gd& g, ScreenRect r, uint16_t count);
// An outline with its top and left edges in the light colour and its right and bottom edges in the dark
// colour; `swapped` exchanges the two (a sunken look).
void bevel_rect(Gd& g, ScreenRect r, bool swapped);
// `width` bevel outlines, the rectangle moved one pixel right and down each time; nothing for width 0.
void bevel_frame(Gd& g, ScreenRect r, uint16_t width, bool swapped);

}  // namespace gd
