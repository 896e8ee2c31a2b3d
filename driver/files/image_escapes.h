#pragma once
#include "driver/core/gd.h"
#include "pc/core/regs.h"

namespace gd {

// The picture escapes; the parameter block at ES:SI starts with the sub-code, the file name's far pointer
// (offset, segment) follows it. DX = 0 after each.

// Escape 50: the size of a 256-colour PCX file into the three words at the far pointer of block words 3
// and 4 (width, height, 256). AX = 0, or 1 the file cannot be opened (nothing written), 2 its header
// cannot be read whole, 3 it is no 8-bit PCX file (2 and 3 write 0, 0, 0).
void gd_image_info(Gd& g, pc::Regs& r);
// Escape 51: a PCX, BMP or ICO picture into the rectangle x, y, width, height of block words 3-6
// (relative to the window's origin whatever its absolute-rows flag); AX = the reader's status.
void gd_image_load(Gd& g, pc::Regs& r);
// Escape 52: the screen rectangle x1, y1, x2, y2 of block words 3-6 (absolute pixels) written as a PCX
// file; AX = 0, or 1 when no whole file was written.
void gd_image_save(Gd& g, pc::Regs& r);

}  // namespace gd
