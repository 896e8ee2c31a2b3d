#include "driver/view/input_later.h"

namespace gd {

// Filled by the icon bars.
void icon_paint_all(Gd&) {}
void icon_hover(Gd&) {}
void icon_hover_click(Gd&) {}
uint16_t icon_at_point(Gd&, int16_t, int16_t) { return 0; }
// Filled by the menus.
void menu_cursor_step(Gd&) {}

}  // namespace gd
