#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"
#include "pc/core/regs.h"

namespace gd {

// The drawing slots of the back-end contract, each one call through the TIGA link: a command of the
// graphics manager or the extended primitives, or a function of the board module. While TIGA is not
// started every one returns at once (nothing drawn, reads 0).
void tiga_set_colours(Gd& g, uint16_t mode, uint16_t colour, uint16_t background);
void tiga_polyline(Gd& g, uint16_t count, uint16_t segments);  // never called: the replay batches its own
void gd_set_palette_entry_tiga(Gd& g, uint16_t index, uint8_t red, uint8_t green, uint8_t blue);
void gd_get_palette_entry_tiga(Gd& g, uint16_t index, pc::FarPtr rgb);
void draw_clear_screen_tiga(Gd& g);
void draw_clear_window_tiga(Gd& g);
void drawing_lock_on_tiga(Gd& g);
void drawing_lock_off_tiga(Gd& g);
void draw_dot_tiga(Gd& g);
uint16_t read_pixel_tiga(Gd& g);
void draw_styled_line_tiga(Gd& g, uint16_t style);
void draw_rectangle_tiga(Gd& g, bool filled);
void draw_circle_tiga(Gd& g);
void fill_triangle_tiga(Gd& g);
void draw_glyph_scaled_tiga(Gd& g);
void draw_glyph_cell_tiga(Gd& g, uint8_t code);
uint16_t copy_block_tiga(Gd& g);
void copy_block_to_tiga(Gd& g);
void read_pixel_row_tiga(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr buffer);
void write_pixel_row_tiga(Gd& g, int16_t x, int16_t y, uint16_t count, pc::FarPtr source);

// The board clip: the current window's clip rectangle, or the whole screen.
void tiga_clip_window(Gd& g);
void tiga_clip_screen(Gd& g);
// One pixel of value p (colours 4, p, p and a dot).
void tiga_put_pixel(Gd& g, int16_t x, int16_t y, uint16_t p);
// The TIGA text command with a NUL-terminated text at `text`, top left corner (x, y).
void tiga_text(Gd& g, int16_t x, int16_t y, pc::FarPtr text);
// A text at WorkPoints x1, y1 in the cell colours: on a font without a fixed width a box of the field's
// width and the cell's height in the background first, then the text command.
void tiga_draw_string(Gd& g, pc::FarPtr text, uint16_t foreground, uint16_t background);
// A screen-menu field's whole text in one string (the back-end's field text).
void menu_field_text_tiga(Gd& g, int16_t x, int16_t y, uint16_t foreground, uint16_t background, pc::FarPtr text);

// The hooks: the board's cursor at the graphics cursor's position, and a wait for the board.
void cursor_draw_tiga(Gd& g, pc::Regs& r);
void cursor_restore_tiga(Gd& g, pc::Regs& r);
void tiga_sync(Gd& g, pc::Regs& r);

}  // namespace gd
