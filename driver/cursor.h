#pragma once
#include "driver/gd.h"

namespace gd {

// Removes a shown graphics cursor before anything is drawn over it.
void cursor_hide(Gd& g);

}  // namespace gd
