#include "driver/later_steps.h"

namespace gd {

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
// Filled by the default palette of the screen layout.
void palette_default(Gd&) {}
// Filled by the text font.
void font_reverse_rows(Gd&) {}
// Filled by the panels of the screen layout.
void panels_draw(Gd&) {}

}  // namespace gd
