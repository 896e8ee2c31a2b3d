#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"

namespace gd {

// Rows of pixels between the board and memory. Whole memory words move with RD and WT after one
// read/write-pointer set-up; the pixels of a word shared with pixels outside the row go singly. Rows are
// packed as the chip stores them, by BitsPerPixel: four pixels a word at 4 bits, two at 8, whatever the
// colour mask; a pixel read is all of its bits. Every row is cut to the screen first.

// BX = x, CX = y (absolute), DX = count; the pixels to ES:DI, one byte each.
void read_pixel_row(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr buffer);
// BX = x, CX = y (absolute), DX = count; the pixels from ES:SI, one byte each (row format 0); at 4 bits
// per pixel the low four bits of each byte.
void write_pixel_bytes(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr source);
// The same in the row format of parameter 1181: bytes (0), an eight-pixel column of one byte a row (2), or
// one bit a pixel (3), whose 1 bits draw the window's colour and whose 0 bits leave the pixel.
void write_pixel_row(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr source);

}  // namespace gd
