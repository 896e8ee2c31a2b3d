#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// Graphics start (API code 2, through the board initialisation) and escape 29: the whole layout from the
// screen size, the text font's cell and the spacing parameters, then the window defaults and, unless
// window 0 is the whole screen, the field table and the display-list set-up. When fewer than 25 menu rows
// fit, the row spacing and then the bevel width are lowered one step at a time, and they stay lowered.
void layout_reset(Gd& g);
// The logo file's name behind the configuration directory, and whether it can be opened (logo flag).
void logo_file_check(Gd& g);

}  // namespace gd
