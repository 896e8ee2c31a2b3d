#pragma once
#include "driver/variant.h"

namespace gd {

// The ARTIST-10 driver: the HD63484 back-end with the ARTIST-10 board layer, 1024 x 768.
extern const DriverVariant kGddart10;

}  // namespace gd
