#include "driver/later_steps.h"

namespace gd {

// Filled by the FONT reader of the text and marker fonts (the back-end's font_load).
bool font_load(Gd&, pc::FarPtr) { return true; }
// Filled by the GD_SCAN service of pixel rows.
void scan_hook(Gd&) {}
// Filled by the GD_SCAN service of pixel rows.
void scan_unhook(Gd&) {}
// Filled by the int 7Eh extension link.
void ext7e_detect(Gd&) {}
// Filled by the screen save areas.
void area_release_all(Gd&) {}
// Filled by the screen layout; it ends with the display-list set-up.
void layout_reset(Gd& g) { dl_setup(g); }
// Filled by the back-end's open hook.
uint16_t board_open_hook(Gd&) { return 0; }
// Filled by the back-end's close hook.
uint16_t board_close_hook(Gd&) { return 0; }
// Filled by the back-end's board initialisation (layout_reset, the font, the board set-up).
uint16_t board_init(Gd& g) {
    layout_reset(g);
    return 0;
}
// Filled by the default palette of the screen layout.
void palette_default(Gd&) {}
// Filled by the panels of the screen layout.
void panels_draw(Gd&) {}
// Filled by the back-end's drawing-lock operation.
void drawing_lock_on(Gd&) {}
// Filled by the back-end's drawing-lock operation.
void drawing_lock_off(Gd&) {}
// Filled by the back-end's board drawing routines.
void draw_clear_screen(Gd&) {}

}  // namespace gd
