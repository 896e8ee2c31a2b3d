#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// A 32-bit unsigned value as digits in base 2..16 (upper-case A-F), most significant first, and a NUL, at
// `dst` in the driver's data (room for 33 bytes). The value 0 gives "0". A base outside 2..16 is taken as
// the nearest of the two.
void number_to_text(Gd& g, uint32_t value, uint16_t base, uint16_t dst);

}  // namespace gd
