#include "driver/screen/later_steps.h"

namespace gd {

// Filled by the icon bars.
void icon_bar_layout(Gd&) {}
// Filled by the PCX reader; until then the logo box stays empty.
void logo_picture_draw(Gd&, int16_t, int16_t, uint16_t, uint16_t) {}

}  // namespace gd
