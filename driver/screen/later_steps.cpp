#include "driver/screen/later_steps.h"

namespace gd {

// Filled by the icon bars.
void icon_bar_layout(Gd&) {}
// Filled by the screen save areas; until then nothing is saved.
uint16_t area_save(Gd&, int16_t, int16_t, int16_t, int16_t) { return 0; }
void area_restore(Gd&, uint16_t) {}
void area_release(Gd&, uint16_t) {}
bool areas_in_use(Gd&) { return false; }

}  // namespace gd
