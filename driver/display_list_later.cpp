#include "driver/display_list_later.h"

namespace gd {

// Filled in by erase matching; until then no twin is ever found and the probe stays outstanding.
void dl_erase_match(Gd&) {}

// Filled in by regeneration and replay.
void dl_regenerate(Gd&) {}
void line_batch_discard(Gd&) {}
void gauge_draw_scale(Gd&) {}
void gauge_page_dot(Gd&) {}

void gauge_store_full(Gd& g) {
    g.d.cfg.erase_state = 0;  // the list-valid word
    g.d.cfg.autoclean = 0;
    // The solid bar to 8192 on the gauge's upper row comes with the gauge's drawing.
}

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

// Filled in by text and markers.
void gd_marker_draw(Gd&, int16_t, int16_t, int16_t, int16_t) {}

// Filled in by regeneration: the sliced form draws nothing and has always finished.
void dl_slice_start(Gd&) {}
bool dl_slice_step(Gd&, uint16_t) { return true; }

}  // namespace gd
