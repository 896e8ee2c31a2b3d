#include "boards/reg8514/reg8514_backend.h"

#include <cstring>
#include <stdexcept>

#include "boards/reg8514/reg8514_circle.h"
#include "boards/reg8514/reg8514_data.h"
#include "boards/reg8514/reg8514_drawing.h"
#include "boards/reg8514/reg8514_font.h"
#include "boards/reg8514/reg8514_rows.h"
#include "boards/reg8514/reg8514_screens.h"
#include "boards/reg8514/reg8514_start.h"

namespace gd {

namespace {
// The open and de-install hooks keep the shared defaults.
void board_deinstall_hook_8514(Gd&) {}
uint16_t board_open_hook_8514(Gd&) { return 0; }

// The block at load: the patch area with its 1024 x 768 slot (count 0), no timing accepted, the text
// font's own 8 x 14 cell, solid lines.
void reg8514_initial_data(const DriverVariant&, std::span<uint8_t> block) {
    Reg8514Data t{};
    t.patch = reg8514::initial_patch_area();
    t.accepted_timing = 0;
    t.kept_mode = 4;
    t.pattern = 0xFFFF;
    t.text_width = 8;
    t.text_height = 14;
    t.big_font_loaded = 0;
    if (block.size() < sizeof t) throw std::logic_error("the 8514/A block is smaller than its record");
    std::memcpy(block.data(), &t, sizeof t);
}

const BackEndOps kReg8514Ops{
    board_install_hook_8514,
    board_deinstall_hook_8514,
    board_open_hook_8514,
    board_close_hook_8514,
    board_init_8514,
    font_load_8514,
    reg8514_set_colours,
    reg8514_polyline,
    gd_set_palette_entry_8514,
    gd_get_palette_entry_8514,
    draw_clear_screen_8514,
    draw_clear_window_8514,
    drawing_lock_on_8514,
    drawing_lock_off_8514,
    draw_dot_8514,
    read_pixel_8514,
    read_pixel_row_8514,
    write_pixel_row_8514,
    draw_styled_line_8514,
    draw_rectangle_8514,
    draw_circle_8514,
    fill_triangle_8514,
    draw_glyph_scaled_8514,
    draw_glyph_cell_8514,
    copy_block_8514,
    copy_block_to_8514,
};
}  // namespace

const BackEnd kReg8514BackEnd{
    "8514/A",
    RoutineSet{{}, {}, {}, {}, {}},
    &kReg8514Ops,
    uint16_t(sizeof(Reg8514Data)),
    reg8514_initial_data,
    {},
    {},
    "FONT",
    nullptr,  // the shared replay
    nullptr,  // the shared list slots
    false,  // the line batch hands over screen coordinates as they are
};

}  // namespace gd
