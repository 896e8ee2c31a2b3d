#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// The TIGA font named by the configuration key TIGAFONT: the file read into a DOS memory block, copied to a
// block of board memory and installed there, and selected for text; without it (or when anything fails) the
// board's built-in font. The text cell follows the font's metrics.
void tiga_font_load(Gd& g);
void tiga_font_metrics(Gd& g);
// The installed font removed and its board memory freed; the built-in font selected.
void tiga_font_remove(Gd& g);
// The font-name buffer takes the path (the value of TIGAFONT); nothing is loaded yet. Always true.
bool font_load_tiga(Gd& g, uint16_t path);

}  // namespace gd
