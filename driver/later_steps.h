#pragma once
#include <cstdint>

#include "driver/display_list_lifecycle.h"  // dl_setup, dl_shutdown
#include "driver/gd.h"

namespace gd {

// Steps of activation, deactivation and graphics start that the parts of the driver named beside each
// bring. Until then each does nothing and reports success. The back-end's operations are reached through
// its table (backend_ops, driver/variant.h).

void scan_hook(Gd& g);                   // takes over int 7Ch for the GD_SCAN service
void scan_unhook(Gd& g);                 // gives int 7Ch back
void ext7e_detect(Gd& g);                // looks for the int 7Eh extension and hands it the plane size
void area_release_all(Gd& g);            // releases the screen save areas 15 down to 1
void layout_reset(Gd& g);                // computes the screen layout and the window defaults
void palette_default(Gd& g);             // builds and sends the default palette
void font_reverse_rows(Gd& g);           // turns the text font's rows once so that bit 0 is the leftmost pixel
void panels_draw(Gd& g);                 // draws the layout's panels

}  // namespace gd
