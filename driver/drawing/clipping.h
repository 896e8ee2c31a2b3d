#pragma once
#include <cstdint>

#include "driver/core/clip_window.h"

namespace gd {

// Loads the clip window from a clip rectangle.
ClipWindow make_clip_window(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Outcode byte of two points: bits 0x01/0x02 x1 left/right, 0x08/0x04 y1 above/below, 0x10/0x20 x2
// left/right, 0x80/0x40 y2 above/below (signed comparisons).
uint8_t clip_outcodes(const ClipWindow& c, ClipPoint p1, ClipPoint p2);
// Bits of the edges both points lie beyond.
constexpr uint8_t clip_common_bits(uint8_t outcode) { return uint8_t((outcode >> 4) & outcode & 0x0F); }

// Cuts a line to the window: false = nothing of it is drawn; true = draw it between the (new) ends. Oblique
// lines are cut in double precision, rounding to nearest with ties to even as the x87's integer store does.
bool clip_line(const ClipWindow& c, ClipPoint& p1, ClipPoint& p2);
// A rectangle: false when wholly beyond an edge, else both corners clamped into the window.
bool clip_rect(const ClipWindow& c, ClipPoint& p1, ClipPoint& p2);
// A circle's bounding square: true = draw it (the back-end draws and clips it whole).
bool clip_circle_accepts(const ClipWindow& c, int32_t x, int32_t y, int32_t r);
// A filled triangle: true = draw it (the back-end clips its spans); false only when one edge has all three
// vertices beyond it.
bool clip_triangle_accepts(const ClipWindow& c, ClipPoint a, ClipPoint b, ClipPoint v3);
// A dot: drawn only inside.
bool clip_dot_accepts(const ClipWindow& c, ClipPoint p);

// The part of a triangle inside the window, as a convex polygon of up to 7 vertices (rounded to pixels),
// for a triangle whose vertices lie too far off for the board to be given them.
struct ClippedPolygon {
    ClipPoint v[7];
    int count;
};
ClippedPolygon clip_triangle_to_window(const ClipWindow& c, ClipPoint a, ClipPoint b, ClipPoint v3);

}  // namespace gd
