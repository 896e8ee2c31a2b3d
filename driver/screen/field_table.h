#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// The fields of the screen-menu field bar (panel 3): built at every layout reset (field_table_build is
// declared with the layout's steps), looked up under the pointer.

// The index of the field under a screen point, into parameter 48; nothing outside the bar's rows or fields.
void field_at_pointer(Gd& g, int16_t x, int16_t y);

}  // namespace gd
