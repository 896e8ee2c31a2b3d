#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"

namespace gd {

// The statistics screen (Ctrl-D inside a menu): the display list's element counters and its size in the
// menu-column fields 1-17, labels in the title look and values in the normal look.
void statistics_show(Gd& g);
// A value in decimal into field `field`, which is blanked first and written from its first column.
void statistics_value(Gd& g, int16_t field, uint32_t value);
// A label (11 characters) into field `field` in the title look, and the value into the field below.
void statistics_label(Gd& g, int16_t field, pc::FarPtr text, uint32_t value);

}  // namespace gd
