#pragma once
#include "driver/core/gd.h"
#include "driver/core/input_state.h"
#include "pc/core/regs.h"

namespace gd {

// API code 70: Quarn passes pointer events and keys that concern the drawing screen, and the driver decides
// what they mean. DI = 3 pointer event, 4 size query, 5 a host parameter set, 6 key notification, 7 key
// event; anything else does nothing and answers AX = SI.
void gd_input(Gd& g, pc::Regs& r);

}  // namespace gd
