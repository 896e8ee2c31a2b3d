#pragma once
#include <cstdint>

#include "driver/display_list_lifecycle.h"  // dl_setup, dl_shutdown
#include "driver/gd.h"
#include "pc/core/far_ptr.h"

namespace gd {

// Steps of activation, deactivation and graphics start that the parts of the driver named beside each
// bring. Until then each does nothing and reports success. The back-end's operations are reached through
// the routines marked "back-end".

bool font_load(Gd& g, pc::FarPtr path);  // back-end: reads a FONT file; true = loaded
void scan_hook(Gd& g);                   // takes over int 7Ch for the GD_SCAN service
void scan_unhook(Gd& g);                 // gives int 7Ch back
void ext7e_detect(Gd& g);                // looks for the int 7Eh extension and hands it the plane size
void area_release_all(Gd& g);            // releases the screen save areas 15 down to 1
void layout_reset(Gd& g);                // computes the screen layout and the window defaults
uint16_t board_open_hook(Gd& g);         // back-end: AX = 0 lets activation go on
uint16_t board_close_hook(Gd& g);        // back-end: its AX is not looked at
uint16_t board_init(Gd& g);              // back-end: layout, font and board set-up; AX = 0 ready
void palette_default(Gd& g);             // builds and sends the default palette
void panels_draw(Gd& g);                 // draws the layout's panels
void drawing_lock_on(Gd& g);             // back-end
void drawing_lock_off(Gd& g);            // back-end
void draw_clear_screen(Gd& g);           // back-end: the whole screen to the background colour

}  // namespace gd
