#pragma once
#include "driver/core/gd.h"

namespace gd {

// Activation's reset of the icon bars: no icon shown, none counted or highlighted, bars off, icons of
// 32 x 32 pixels.
void icon_states_clear(Gd& g);

}  // namespace gd
