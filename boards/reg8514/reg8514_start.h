#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// Install: the board probe (ERR_TERM must read back); no board ends the program with exit code 3.
void board_install_hook_8514(Gd& g);
// API code 2: graphics start, the big font, the screen layout.
uint16_t board_init_8514(Gd& g);

uint16_t reg8514_start_graphics(Gd& g);
// The chosen PatchTiming's data offset (0 = none), kept in chosen_timing.
uint16_t reg8514_find_timing(Gd& g);
// Programs the display from the timing the last graphics start accepted.
void reg8514_set_mode(Gd& g);
void reg8514_reset_engine(Gd& g);
void reg8514_wait_vblanks(Gd& g);
void reg8514_wait_vga_retraces(Gd& g);

// Whether a graphics start accepted a timing, so that the display may be programmed.
bool reg8514_timing_accepted(Gd& g);

}  // namespace gd
