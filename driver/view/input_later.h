#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "driver/drawing/absolute_drawing.h"

namespace gd {

// Steps of the input notifications that the icon bars, and the menus bring. Until those
// parts are built each does nothing and reports success.

void icon_paint_all(Gd& g);                           // every icon of the bars drawn again
void icon_hover(Gd& g);                               // the icon under the pointer highlighted
void icon_hover_click(Gd& g);                         // hover-and-click handling of the icon bars
uint16_t icon_at_point(Gd& g, int16_t x, int16_t y);  // position id of the icon at a screen point, 0 for none
void menu_cursor_step(Gd& g);                         // the menu cursor moved to the pointer

}  // namespace gd
