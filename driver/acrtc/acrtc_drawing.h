#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// The HD63484 back-end's drawing operations. Geometry comes in WorkPoints (absolute screen pixels, y
// downward; each y goes to the chip negated), colours and write mode as acrtc_set_colours last set them.

// The whole frame memory of the displayed screen in the screen background (parameter 1144).
void draw_clear_screen(Gd& g);
// The current window's pixels, origin to clip x2 / clip y2, to colour 0: one CLR for the whole words, lines
// one pixel wide for the columns that share a word with pixels outside the window.
void draw_clear_window(Gd& g);
// Point 1, through the solid pattern.
void draw_dot(Gd& g);
// Point 1's pixel value AND the colour mask.
uint16_t read_pixel(Gd& g);
// Point 1's pixel, all BitsPerPixel bits of it.
uint16_t acrtc_read_pixel_bits(Gd& g);
// Pattern register := the line style's word (LineStyleTable; a style beyond the table is solid), one row
// of 16 pixels.
void acrtc_set_line_style(Gd& g, uint16_t style);
// Points 1 to 2 in a line style, the end point included.
void draw_styled_line(Gd& g, uint16_t style);
// CX segments of four words (x1, -y1, x2, -y2, y already negated) at DS:SI, in the line batch's write mode,
// colour and style.
void acrtc_polyline(Gd& g, uint16_t count, uint16_t segments);
// Points 1 and 2 as corners, always solid: filled, or the outline.
void draw_rectangle(Gd& g, bool filled);
// Centre point 1 and the radius: the outline in the line style of parameter 226 (below radius 8 solid),
// clipped by the chip to the window; style 7 is the filled disc.
void draw_circle(Gd& g);
// The filled disc, one clipped span per row.
void fill_circle(Gd& g);
// Points 1, 2, 3 sorted by y: one clipped span per row below the top vertex.
void fill_triangle(Gd& g);

// Where a span of row y from x1 to x2 (either order) lies inside the current window, or false when none
// of it does.
struct ClippedSpan {
    int16_t a, b;  // a <= b
};
bool acrtc_clip_span(const WindowState& w, int32_t y, int32_t x1, int32_t x2, ClippedSpan& out);

// A y as the chip takes it: negated, in 16 bits.
inline uint16_t chip_y(int32_t y) { return uint16_t(-y); }

}  // namespace gd
