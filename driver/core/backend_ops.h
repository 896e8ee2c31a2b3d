#pragma once
#include <cstdint>

#include "pc/core/far_ptr.h"

namespace gd {

struct Gd;

// The fixed operations through which the shared code reaches a board, one table per back-end, bound when
// the driver is built (only the five hook words of the data segment change at run time). Each operation
// takes the values its register contract names as plain parameters: offsets are in the driver's data
// segment (DS), a carry flag is a bool. Geometry comes in `DriverData::work`; the drawing state (line
// style, current window, row format, colours) from the driver's data. An operation a back-end has nothing
// to do for answers at once with its success result.
struct BackEndOps {
    void (*board_install_hook)(Gd&);    // once at the first start; may end the program with its exit code
    void (*board_deinstall_hook)(Gd&);  // inside the resident copy, on the de-install request
    uint16_t (*board_open_hook)(Gd&);   // AX: 0 continue, else API code 0 returns it
    uint16_t (*board_close_hook)(Gd&);  // AX, not looked at
    uint16_t (*board_init)(Gd&);        // AX: 0 ready, else API code 2 returns it (board absent)
    bool (*font_load)(Gd&, uint16_t path);  // DS:SI = FONT file name; true (carry clear) = loaded
    // AX = write mode (1 erase, 2 OR, 3 XOR, 4 replace, other: replace), BX = colour, CX = background.
    void (*acrtc_set_colours)(Gd&, uint16_t mode, uint16_t colour, uint16_t background);
    // CX = segments (1..64) of four words x1, y1, x2, y2 at DS:SI; mode, colour, style of the line batch.
    void (*acrtc_polyline)(Gd&, uint16_t count, uint16_t segments);
    // BX = index (a board that takes a byte takes BL); CL, CH, DL = red, green, blue 0..255.
    void (*gd_set_palette_entry)(Gd&, uint16_t index, uint8_t red, uint8_t green, uint8_t blue);
    // BX = index; the 3 bytes red, green, blue 0..255 to ES:SI.
    void (*gd_get_palette_entry)(Gd&, uint16_t index, pc::FarPtr rgb);
    void (*draw_clear_screen)(Gd&);
    void (*draw_clear_window)(Gd&);
    void (*drawing_lock_on)(Gd&);
    void (*drawing_lock_off)(Gd&);
    void (*draw_dot)(Gd&);          // point 1
    uint16_t (*read_pixel)(Gd&);    // point 1; AX = pixel AND colour mask
    // BX = x, CX = y (absolute), DX = pixel count, ES:DI = buffer of one byte per pixel.
    void (*read_pixel_row)(Gd&, int16_t x, int16_t y, uint16_t count, pc::FarPtr buffer);
    // BX = x, CX = y (absolute), DX = pixel count, ES:SI = source in the row format of parameter 1181.
    void (*write_pixel_row)(Gd&, int16_t x, int16_t y, uint16_t count, pc::FarPtr source);
    void (*draw_styled_line)(Gd&, uint16_t style);  // AX = style 0..9; points 1 and 2
    void (*draw_rectangle)(Gd&, bool filled);       // points 1 and 2; DI != 0 filled
    void (*draw_circle)(Gd&);                       // point 1 = centre, the radius; style of parameter 226
    void (*fill_triangle)(Gd&);                     // points 1, 2, 3 with y1 <= y2 <= y3
    void (*draw_glyph_scaled)(Gd&);                 // point 1, the glyph descriptor, code and scale
    void (*draw_glyph_cell)(Gd&, uint8_t code);     // AL = character; point 1 = the cell's top-left corner
    uint16_t (*copy_block)(Gd&);                    // the stored source rectangle; AX = 0xFFFF (source valid)
    void (*copy_block_to)(Gd&);                     // the destination corner of the copy
};

// Each operation of a table with its name, in the order of the table: f(name, pointer).
template <class F>
void for_each_operation(const BackEndOps& o, F&& f) {
    f("board_install_hook", o.board_install_hook);
    f("board_deinstall_hook", o.board_deinstall_hook);
    f("board_open_hook", o.board_open_hook);
    f("board_close_hook", o.board_close_hook);
    f("board_init", o.board_init);
    f("font_load", o.font_load);
    f("acrtc_set_colours", o.acrtc_set_colours);
    f("acrtc_polyline", o.acrtc_polyline);
    f("gd_set_palette_entry", o.gd_set_palette_entry);
    f("gd_get_palette_entry", o.gd_get_palette_entry);
    f("draw_clear_screen", o.draw_clear_screen);
    f("draw_clear_window", o.draw_clear_window);
    f("drawing_lock_on", o.drawing_lock_on);
    f("drawing_lock_off", o.drawing_lock_off);
    f("draw_dot", o.draw_dot);
    f("read_pixel", o.read_pixel);
    f("read_pixel_row", o.read_pixel_row);
    f("write_pixel_row", o.write_pixel_row);
    f("draw_styled_line", o.draw_styled_line);
    f("draw_rectangle", o.draw_rectangle);
    f("draw_circle", o.draw_circle);
    f("fill_triangle", o.fill_triangle);
    f("draw_glyph_scaled", o.draw_glyph_scaled);
    f("draw_glyph_cell", o.draw_glyph_cell);
    f("copy_block", o.copy_block);
    f("copy_block_to", o.copy_block_to);
}
constexpr int kBackEndOperationCount = 26;
static_assert(sizeof(BackEndOps) == kBackEndOperationCount * sizeof(void (*)()),
              "for_each_operation names every operation of the table");

}  // namespace gd
