#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"

namespace gd {

// Rows of pixels between the board and memory, one byte per pixel. Whole memory words move with RD and
// WT after one read/write-pointer set-up; the pixels of a word shared with pixels outside the row go
// singly. Two pixels share a word, four when the colour mask is 0x0F.

// BX = x, CX = y (absolute), DX = count; the pixels to ES:DI.
void read_pixel_row(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr buffer);
// BX = x, CX = y (absolute), DX = count; the pixels from ES:SI, one byte each (row format 0).
void write_pixel_bytes(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr source);

}  // namespace gd
