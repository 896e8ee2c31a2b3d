#include "driver/acrtc/acrtc_operations.h"

#include <stdexcept>
#include <string>

#include "driver/acrtc/acrtc_block_copy.h"
#include "driver/acrtc/acrtc_board.h"
#include "driver/acrtc/acrtc_colours.h"
#include "driver/acrtc/acrtc_drawing.h"
#include "driver/acrtc/acrtc_glyphs.h"
#include "driver/acrtc/acrtc_pixel_rows.h"
#include "driver/core/gd.h"
#include "driver/files/text_font.h"
#include "driver/screen/later_steps.h"
#include "driver/screen/screen_layout.h"

namespace gd {

namespace {
// The HD63484 boards need nothing at install, de-install, open and close.
void acrtc_install_hook(Gd&) {}
void acrtc_deinstall_hook(Gd&) {}
uint16_t acrtc_open_hook(Gd&) { return 0; }
uint16_t acrtc_close_hook(Gd&) { return 0; }

void acrtc_drawing_lock_on(Gd& g) { g.d.p.drawing_lock = 0xFFFF; }
void acrtc_drawing_lock_off(Gd& g) { g.d.p.drawing_lock = 0; }

// The board layer's own routines; a board row without them is a fault of the build.
const AcrtcBoardOps& board_ops(const Gd& g) {
    const AcrtcBoardLayer& board = acrtc_board(g.v);
    if (!board.ops) throw std::logic_error(std::string(board.name) + " has no board set-up or palette routines");
    return *board.ops;
}

// API code 2: the screen layout, the text font's rows turned for the chip's patterns, then the board
// layer's set-up; its AX is the result.
uint16_t acrtc_board_init(Gd& g) {
    layout_reset(g);
    font_reverse_rows(g);
    return board_ops(g).board_setup(g);
}

// The palette codes are the board layer's: its RAMDAC or latches.
void board_set_palette_entry(Gd& g, uint16_t index, uint8_t red, uint8_t green, uint8_t blue) {
    board_ops(g).set_palette_entry(g, index, red, green, blue);
}
void board_get_palette_entry(Gd& g, uint16_t index, pc::FarPtr rgb) {
    board_ops(g).get_palette_entry(g, index, rgb);
}

}  // namespace

const BackEndOps kAcrtcOps{
    acrtc_install_hook,
    acrtc_deinstall_hook,
    acrtc_open_hook,
    acrtc_close_hook,
    acrtc_board_init,
    font_load,
    acrtc_set_colours,
    acrtc_polyline,
    board_set_palette_entry,
    board_get_palette_entry,
    draw_clear_screen,
    draw_clear_window,
    acrtc_drawing_lock_on,
    acrtc_drawing_lock_off,
    draw_dot,
    read_pixel,
    read_pixel_row,
    write_pixel_row,
    draw_styled_line,
    draw_rectangle,
    draw_circle,
    fill_triangle,
    draw_glyph_scaled,
    draw_glyph_cell,
    copy_block,
    copy_block_to,
};

}  // namespace gd
