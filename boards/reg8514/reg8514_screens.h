#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"

namespace gd {

// The drawing lock switches the monitor in one-screen operation: on shows the VGA picture, off the
// board's. In two-screen operation it only refuses output codes.
void drawing_lock_on_8514(Gd& g);
void drawing_lock_off_8514(Gd& g);
uint16_t board_close_hook_8514(Gd& g);

void reg8514_show_vga(Gd& g);
void reg8514_show_graphics(Gd& g);
void reg8514_save_dac(Gd& g);
void reg8514_restore_dac(Gd& g);
void reg8514_copy_vga_palette(Gd& g);

// API codes 32 and 33 and the default palette.
void ramdac_set_entry_8514(Gd& g, uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
void gd_set_palette_entry_8514(Gd& g, uint16_t index, uint8_t red, uint8_t green, uint8_t blue);
void gd_get_palette_entry_8514(Gd& g, uint16_t index, pc::FarPtr rgb);

}  // namespace gd
