#include "driver/screen/later_steps.h"

namespace gd {

// Filled by the PCX reader; until then the logo box stays empty.
void logo_picture_draw(Gd&, int16_t, int16_t, uint16_t, uint16_t) {}
// Filled by the image readers; until then no picture is read.
uint16_t image_read(Gd&, int16_t, int16_t, int16_t, int16_t, pc::FarPtr) { return 1; }

}  // namespace gd
