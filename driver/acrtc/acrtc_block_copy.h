#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// The block copy operations of the HD63484 back-end, on the copy record (DriverData::copy).

// Width := x2 - x1 and height := y2 - y1 of the stored source; AX = 0xFFFF, which the caller keeps as the
// source-valid word.
uint16_t copy_block(Gd& g);
// The scan direction 0..3 of a copy from source corner (sx, sy) to destination corner (dx, dy): 2 added
// when the destination lies right of the source, 1 when it lies at or above it.
uint16_t copy_block_direction(int16_t sx, int16_t sy, int16_t dx, int16_t dy);
// The stored source copied to the destination corner of the record, with the current operation byte.
void copy_block_to(Gd& g);

}  // namespace gd
