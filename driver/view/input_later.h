#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "driver/drawing/absolute_drawing.h"

namespace gd {

// Steps of the input notifications that the hard copies bring. Until those parts are built each does
// nothing and reports success.

void prompt_file_name(Gd& g);                         // the hard-copy name edited on the status line
void pcx_write(Gd& g, ScreenRect r);                  // a screen rectangle written as a PCX file

}  // namespace gd
