#pragma once
#include "driver/core/gd.h"
#include "pc/core/regs.h"

namespace gd {

// API code 40: BX, CX and DX, SI = corners of the copy's source (list coordinates; both inside the clip
// window, else no source is kept). API code 41: BX, CX = the destination's top-left corner.
void gd_copy_source(Gd& g, pc::Regs& r);
void gd_copy_block(Gd& g, pc::Regs& r);

}  // namespace gd
