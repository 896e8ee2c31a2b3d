#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// The HD63484 back-end's glyph operations.

// The glyph of the descriptor (DriverData::glyph) with WorkPoints point 1 as its top-left corner, each
// pattern bit drawn as a square of scale x scale pixels, with the current operation byte. Point 1's y
// ends below the glyph.
void draw_glyph_scaled(Gd& g);
// The text font's character `code` as an opaque cell (bit 1 in colour 1, bit 0 in colour 0) with its
// top-left corner at WorkPoints point 1; WorkPoints are kept.
void draw_glyph_cell(Gd& g, uint8_t code);

}  // namespace gd
