#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "driver/drawing/clipping.h"

namespace gd {

// The drawing half of each primitive: list coordinates transformed to the window, clipped against the
// clip window, offset by the window origin into WorkPoints and handed to the back-end in the current
// write mode and colour. Nothing is recorded and the graphics cursor is not touched, so the replay of
// stored records and the bird's-eye copy run these again.
void gd_line_draw(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t style);
// fill is ANDed with the FILL toggle: with FILL off a box is an outline.
void gd_box_draw(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t fill);
// Vertices sorted by y; with FILL off the triangle is its three edges.
void gd_triangle_draw(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3);
// style 7 is a filled disc.
void gd_circle_draw(Gd& g, int16_t x, int16_t y, int16_t radius, uint16_t style);
void gd_dot_draw(Gd& g, int16_t x, int16_t y);

// The geometry half of gd_line_draw: the ends of a line in list coordinates transformed to the window and
// cut to its clip window (the bird's-eye box in bird mode); false when nothing of the line is drawn.
bool gd_line_to_window(Gd& g, ClipPoint& a, ClipPoint& b);
// What the primitives are clipped against: the clip window, and in bird mode the bird's-eye box.
ClipWindow drawing_clip(const Gd& g);
// A point in window coordinates as an absolute screen pixel: the window origin added.
ClipPoint window_to_screen(const Gd& g, ClipPoint p);

// A rectangle in window coordinates, clamped to the clip window and drawn; nothing when it lies wholly
// outside.
void box_clip_draw(Gd& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool filled);

// The output stage alone, as the overlay functions draw: points of the current window, not transformed
// and not clipped, offset by its origin in 16-bit arithmetic, the colours set from its write mode and
// colour with the background (parameter 1034), and the back-end's slot called. A circle of negative radius
// is not drawn; the triangle's vertices are put in order of y first.
void line_out(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t style);
void box_out(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool filled);
void circle_out(Gd& g, int16_t x, int16_t y, int16_t radius, uint16_t style);
void triangle_out(Gd& g, ClipPoint a, ClipPoint b, ClipPoint c);
void dot_out(Gd& g, int16_t x, int16_t y);

// Three vertices sorted by y, exchanging whole vertices only when the earlier one lies strictly lower.
void order_by_y(ClipPoint (&v)[3]);

// A line of the graphics cursor, given in WorkPoints x1..y2 as absolute screen pixels: clipped to the
// window and drawn with the style; in bird mode scaled down into the bird's-eye window and drawn solid.
void cursor_line(Gd& g, uint16_t style);

}  // namespace gd
