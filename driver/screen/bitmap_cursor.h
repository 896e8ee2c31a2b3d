#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/regs.h"

namespace gd {

// The default cursor hooks: the shared arrow drawn at the graphics cursor's position over a save-under,
// and the saved pixels written back (nothing when none are saved).
void cursor_bitmap_draw(Gd& g, pc::Regs& r);
void cursor_bitmap_erase(Gd& g, pc::Regs& r);

void cursor_bitmap_save(Gd& g, int16_t x, int16_t y);
void cursor_bitmap_restore(Gd& g);
void cursor_bitmap_plot(Gd& g, int16_t x, int16_t y);

}  // namespace gd
