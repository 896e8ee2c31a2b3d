#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// Steps of the display list's road that belong to other parts of the driver: the list calls them at their
// places, and until those parts are built they do nothing and report success.

// Full regeneration of the current view from the list.
void dl_regenerate(Gd& g);
// The line batch of the replay, emptied without being drawn.
void line_batch_discard(Gd& g);
// The store gauge: its scale, the dot of a newly stored page, and the full bar. The full bar also marks the
// list as no longer mirroring the drawing and switches AUTOCLEAN off.
void gauge_draw_scale(Gd& g);
void gauge_page_dot(Gd& g);
void gauge_store_full(Gd& g);
// The drawing area's frame (driver/screen/panels.cpp) with flags parameter 1117, in colour 1 while the list
// refuses records: the store redraws it when it stops accepting.
void drawing_area_frame(Gd& g);
// The bird's-eye window (driver/view/bird_window.cpp) cleared and outlined.
void bird_window_draw(Gd& g);
// The copy of a primitive just recorded, drawn into the bird's-eye window when its record flag is set.
void dl_bird_line(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t style);
void dl_bird_box(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t fill);
void dl_bird_triangle(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3);
void dl_bird_circle(Gd& g, int16_t x, int16_t y, int16_t radius, uint16_t style);
void dl_bird_marker(Gd& g, int16_t x, int16_t y, int16_t symbol, int16_t size);
// The mark of the current view in the bird's-eye window, drawn in XOR: every view operation calls it once
// before it changes the view (removing the mark) and once after (showing the new one).
void bird_view_frame(Gd& g);
// Bird mode (drawing into the bird's-eye window) switched on when off and off when on; switched off.
void bird_mode_toggle(Gd& g);
void bird_mode_off(Gd& g);
// The view ring (driver/view/view_ring.h): the current view stored in the next of its six slots.
void view_store(Gd& g);
// The end of every view operation: the drawing area framed and cleared, the list replayed into it and the
// view mark shown. The caller answers AX = 0xFFFF.
void view_redraw_tail(Gd& g);
// Drawing one marker or character (code 0..9 a marker symbol, else a character of the text font) at a
// point in list or window coordinates, the size already reduced to 1..3; also the replay's marker entry.
void gd_marker_draw(Gd& g, int16_t x, int16_t y, int16_t code, int16_t size);
// The graphics cursor removed before the list draws over it (driver/screen/cursor.h).
void cursor_hide(Gd& g);
// A waiting menu key lets the DISPLAYLIST menu interrupt erase matching (driver/view/deferred_actions.h).
void poll_menu_key(Gd& g);
// Reading a pixel in an unscaled window: the view returned to zoom-all unless it shows the whole plane.
void zoom_all_unless_full(Gd& g);

}  // namespace gd
