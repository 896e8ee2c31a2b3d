#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"
#include "pc/core/regs.h"

namespace gd {

// Rows of pixels for Quarn (API codes 55 and 56) and for other programs (the GD_SCAN service on int 7Ch).

// Row formats of parameter 1181: what write_pixel_row takes at ES:SI. Any other value is format 0.
constexpr uint16_t kRowBytes = 0;    // one byte per pixel
constexpr uint16_t kRowColumn = 2;   // an eight-pixel-wide column, one byte per row, first pixel in bit 7
constexpr uint16_t kRowBits = 3;     // one bit per pixel, first pixel in bit 7 of the first byte

// The part of a row of `count` pixels from (x, y) that lies on the screen (0..Xmax, 0..Ymax): the first
// pixel on it, how many, and how many pixels of the row lie left of it. No part: false. Every row operation
// cuts its rows so, whatever its caller asked, so that nothing reaches frame memory off the screen.
struct RowCut {
    int16_t x;
    uint16_t count;
    uint16_t skip;
};
bool row_cut_to_screen(const Gd& g, int32_t x, int32_t y, uint32_t count, RowCut& out);

// Where API code 56 puts a row of `count` pixels from (x, y): window coordinates made screen ones unless
// the window's absolute-rows flag is set; screen coordinates, the count cut at the right edge, while
// parameter 1180 is set. False when such a row is not written at all.
bool row_place(const Gd& g, int32_t& x, int32_t& y, uint16_t& count);

// A row of one byte per pixel written by a writer inside the driver (cursor restores, image rows): row
// format 0 for its own call, the format Quarn set put back afterwards.
void write_pixel_row_bytes(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr source);

// API code 55: BX = x, CX = y, DX = count, ES:DI = buffer of count bytes; window coordinates unless the
// window's absolute-rows flag is set.
void gd_read_row(Gd& g, pc::Regs& r);
// API code 56: BX = x, CX = y, DX = count, ES:SI = the row in the format of parameter 1181; screen
// coordinates while parameter 1180 is set, else as API code 55.
void gd_write_row(Gd& g, pc::Regs& r);

// Interrupt 7Ch while the driver is active, behind its "GD_SCAN" marker. AX = 0 query, 1 read a window row,
// 2 write a row of bytes, 3 write a row of bits; every register but the results is preserved.
void scan_handler(Gd& g, pc::Regs& r);
// Takes int 7Ch over for scan_handler (API code 0), keeping the vector found; once only.
void scan_hook(Gd& g);
// Gives int 7Ch back to the kept vector (API code 1), if it was taken.
void scan_unhook(Gd& g);

}  // namespace gd
