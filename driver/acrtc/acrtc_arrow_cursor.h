#pragma once
#include "driver/core/gd.h"
#include "pc/core/regs.h"

namespace gd {

// The HD63484 drivers' bitmap cursor, an arrow 16 x 19 with its hot spot at the top-left corner, drawn by
// the chip at the graphics cursor's position with the pixels under it saved first; the register loader
// puts the two into the cursor hook words. Only the part of the arrow on the screen is saved, drawn and
// written back.
void cursor_draw(Gd& g);
// The saved pixels written back where they were saved; nothing when none are saved.
void cursor_restore(Gd& g);

// The two as hook routines (registers are not used).
void cursor_draw_hook(Gd& g, pc::Regs& r);
void cursor_restore_hook(Gd& g, pc::Regs& r);

}  // namespace gd
