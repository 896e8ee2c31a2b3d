#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"

namespace gd {

// Pixel rows through PIX_TRANS: a row read into one byte per pixel, a row written in the row format of
// parameter 1181 (0 one byte per pixel, 2 eight-pixel columns, 3 one bit per pixel).
void read_pixel_row_8514(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr buffer);
void write_pixel_row_8514(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr source);

// The monochrome data rule: the PIX_TRANS writes that carry source byte b at column x of a run.
uint16_t reg8514_ror16(uint16_t v, unsigned n);
uint16_t reg8514_rol16(uint16_t v, unsigned n);

}  // namespace gd
