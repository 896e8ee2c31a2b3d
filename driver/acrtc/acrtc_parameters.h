#pragma once
#include "driver/core/gd.h"

namespace gd {

// The drawing-parameter registers the drawing routines rely on. Chip y grows upward: every y is sent negated.

// Area registers := the current window's clip rectangle plus its origin: 8 := x1 + ox, 9 := -(y2 + oy),
// 10 := x2 + ox, 11 := -(y1 + oy).
void acrtc_set_clip_window(Gd& g);
// Area registers := the whole screen: 8 := 0, 9 := -Ymax, 10 := Xmax, 11 := 0.
void acrtc_set_clip_screen(Gd& g);
// Pattern pointer and start := 0, pattern end := (text-font height x 256 + width) x 16, in 16 bits.
void acrtc_set_pattern_pointers(Gd& g);
// Pattern pointer and start := 0, pattern end := 0x70F0 (one row of 16 pixels).
void acrtc_reset_pattern_pointers(Gd& g);
// Read/write pointer := its home, parameters 1583 (first word) and 1582.
void acrtc_home_rwp(Gd& g);
// Read/write pointer := the memory word of WorkPoints point 1: the chip moves there and its drawing
// pointer is read back and written to registers 12 and 13; its second word is kept for read_pixel.
void acrtc_point_rwp(Gd& g);

}  // namespace gd
