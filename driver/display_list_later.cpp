#include "driver/display_list_later.h"

namespace gd {

// Filled in by erase matching; until then no twin is ever found and the probe stays outstanding.
void dl_erase_match(Gd&) {}

// Filled in by the bird's-eye window.
void bird_window_draw(Gd&) {}
void dl_bird_line(Gd&, int16_t, int16_t, int16_t, int16_t, uint16_t) {}
void dl_bird_box(Gd&, int16_t, int16_t, int16_t, int16_t, uint16_t) {}
void dl_bird_triangle(Gd&, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {}
void dl_bird_circle(Gd&, int16_t, int16_t, int16_t, uint16_t) {}
void dl_bird_marker(Gd&, int16_t, int16_t, int16_t, int16_t) {}
void bird_view_frame(Gd&) {}
void bird_mode_toggle(Gd&) {}
void bird_mode_off(Gd& g) { g.d.bird_mode = 0; }

// Filled in by the view ring.
void view_store(Gd&) {}

}  // namespace gd
