#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "driver/drawing/absolute_drawing.h"
#include "pc/core/far_ptr.h"

namespace gd {

// A rectangle of the screen (absolute pixels, corners inclusive, in any order; cut to the screen) written
// as a 256-colour PCX file under the NUL-terminated name: the header with the first 16 palette entries,
// the run-length encoded rows, the byte 0x0C and the 256-entry palette. False when nothing was written
// (an empty rectangle, or the file could not be created or written whole: then no file is left).
bool pcx_write(Gd& g, ScreenRect r, pc::FarPtr name);

// The first `width` pixels of the row buffer as pairs of a count (0xC0 | 1..63) and a byte, through the
// encoder's buffer to the open file; false when a write failed.
bool pcx_encode_line(Gd& g, uint16_t handle, uint16_t width);

}  // namespace gd
