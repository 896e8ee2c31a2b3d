#include "driver/acrtc/acrtc_operations.h"

#include "driver/acrtc/acrtc_colours.h"
#include "driver/gd.h"
#include "driver/screen_layout.h"

namespace gd {

namespace {
// The HD63484 boards need nothing at install, de-install, open and close.
void acrtc_install_hook(Gd&) {}
void acrtc_deinstall_hook(Gd&) {}
uint16_t acrtc_open_hook(Gd&) { return 0; }
uint16_t acrtc_close_hook(Gd&) { return 0; }

void acrtc_drawing_lock_on(Gd& g) { g.d.p.drawing_lock = 0xFFFF; }
void acrtc_drawing_lock_off(Gd& g) { g.d.p.drawing_lock = 0; }

// Operations whose work comes with later parts of the back-end; until then each does nothing and
// answers with its success result.
// The board initialisation: the screen layout, then (with the text font and the board layer) the font's
// rows and the board set-up with its register load; until then the board is taken as ready.
uint16_t acrtc_board_init(Gd& g) {
    layout_reset(g);
    return 0;
}
// The FONT reader: reported as loaded.
bool later_font_load(Gd&, uint16_t) { return true; }
// The palette hardware of the board layer.
void later_set_palette_entry(Gd&, uint8_t, uint8_t, uint8_t, uint8_t) {}
void later_get_palette_entry(Gd&, uint16_t, pc::FarPtr) {}
// The board drawing routines.
void later_polyline(Gd&, uint16_t, uint16_t) {}
void later_draw(Gd&) {}
uint16_t later_read_pixel(Gd&) { return 0; }
void later_styled_line(Gd&, uint16_t) {}
void later_rectangle(Gd&, bool) {}
// Pixel rows.
void later_pixel_row(Gd&, int16_t, int16_t, uint16_t, pc::FarPtr) {}
// Glyphs and the block copy.
void later_glyph_cell(Gd&, uint8_t) {}
uint16_t later_copy_block(Gd&) { return 0xFFFF; }
}  // namespace

const BackEndOps kAcrtcOps{
    acrtc_install_hook,
    acrtc_deinstall_hook,
    acrtc_open_hook,
    acrtc_close_hook,
    acrtc_board_init,
    later_font_load,
    acrtc_set_colours,
    later_polyline,
    later_set_palette_entry,
    later_get_palette_entry,
    later_draw,  // draw_clear_screen
    later_draw,  // draw_clear_window
    acrtc_drawing_lock_on,
    acrtc_drawing_lock_off,
    later_draw,  // draw_dot
    later_read_pixel,
    later_pixel_row,  // read_pixel_row
    later_pixel_row,  // write_pixel_row
    later_styled_line,
    later_rectangle,
    later_draw,  // draw_circle
    later_draw,  // fill_triangle
    later_draw,  // draw_glyph_scaled
    later_glyph_cell,
    later_copy_block,
    later_draw,  // copy_block_to
};

}  // namespace gd
