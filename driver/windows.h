#pragma once
#include "driver/gd.h"

namespace gd {

// Makes window 0 or 1 current: the current copy goes back into the stored record it belongs to, and the
// chosen record is copied in.
void select_window(Gd& g, uint16_t window);

}  // namespace gd
