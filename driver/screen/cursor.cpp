#include "driver/screen/cursor.h"

namespace gd {

// Filled by the graphics cursor (API code 22 draws it); until a cursor is shown there is nothing to remove,
// show or place.
void cursor_hide(Gd&) {}
void cursor_show(Gd&) {}
void cursor_draw_at(Gd&, int16_t, int16_t) {}
void cursor_place_rel(Gd&, int16_t, int16_t) {}
void cursor_off(Gd&) {}

}  // namespace gd
