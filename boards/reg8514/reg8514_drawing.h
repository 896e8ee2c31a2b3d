#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// MixTable: the 8514/A mix of each write mode (its low three bits): new, zero, OR, XOR, new...
uint16_t reg8514_mix(uint16_t write_mode);
// LineStyleTable: this driver's own copy (styles above 9 are solid).
uint16_t reg8514_line_style(uint16_t style);

void reg8514_set_colours(Gd& g, uint16_t mode, uint16_t colour, uint16_t background);
void draw_clear_screen_8514(Gd& g);
void draw_clear_window_8514(Gd& g);
void draw_dot_8514(Gd& g);
uint16_t read_pixel_8514(Gd& g);
void draw_styled_line_8514(Gd& g, uint16_t style);
// A line between WorkPoints 1 and 2 with the command word `cmd` and the current pattern.
void reg8514_line_cmd(Gd& g, uint16_t cmd);
void reg8514_polyline(Gd& g, uint16_t count, uint16_t segments);
void draw_rectangle_8514(Gd& g, bool filled);
void fill_triangle_8514(Gd& g);
// A solid run on row y from x1 to x2 - 1 (x1 < x2).
void reg8514_fill_span(Gd& g, int16_t x1, int16_t x2, int16_t y);
uint16_t copy_block_8514(Gd& g);
void copy_block_to_8514(Gd& g);

}  // namespace gd
