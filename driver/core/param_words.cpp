#include "driver/core/param_words.h"

namespace gd {

// Load-time values: the driver's defaults. Words not named here start at 0.
ParamWords default_param_words() {
    ParamWords w{};
    w.class_word = 0x8000;
    w.pick_class_mask = 0x3FFF;
    w.drawing_lock = 0xFFFF;
    w.clear_at_close = 0xFFFF;
    w.status_columns = 0x002C;
    w.shades_per_hue = 0x0001;
    w.actions_may_run = 0x0001;
    w.list_setup_word = 0xFFFF;
    w.fixed_palette_entries = 0x0008;
    w.hues = 0x0007;
    w.list_on = 0x0001;
    w.zoom_range = 0x0004;
    w.xms_block_units = 0x0020;
    w.board_slot_limit = 1000;      // read by gddtiga alone
    w.board_memory_reserve = 1000;  // read by gddtiga alone
    w.slice_page_budget = 0x0014;
    w.text_cursor_full_char = 0x00DB;
    w.text_cursor_half_char = 0x00DC;
    w.text_cursor_colour = 0x0007;
    w.status_box_fields = 0x0004;
    w.trace_switch = 0x0001;
    w.menu_key = 0x000C;
    w.bevel_light = 0x0007;
    w.bevel_dark = 0x0000;
    w.bevel_width = 0x0001;
    w.pick_box_colour = 0x0001;
    w.bar_field_last = 0x0006;
    w.field_gap = 0x0001;
    w.field_rows = 0x0001;
    w.menu_row_spacing = 0x0001;
    w.icon_hover = 0xFFFF;
    w.icon_width = 0x0010;
    w.icon_height = 0x0010;
    w.frame_border = 0x0004;
    w.top_bar_border = 0x0001;
    w.field_bar_border = 0x0000;
    w.icon_bar_border = 0x0001;
    w.info_box_border = 0x0001;
    w.menu_column_border = 0x0001;
    w.drawing_area_border = 0x0001;
    w.status_box_border = 0x0001;
    w.link_cl = 0x0001;      // the int 7Eh forwarding: CL, CH and the colour of what the extension draws
    w.link_ch = 0x0001;
    w.link_colour = 0x0007;
    w.frame_flags = 0x000F;
    w.top_bar_flags = 0x000F;
    w.field_bar_flags = 0x0000;
    w.icon_bar_flags = 0x000F;
    w.info_box_flags = 0x000F;
    w.menu_column_flags = 0x000F;
    w.drawing_area_flags = 0x000F;
    w.panel9_flags = 0x000F;
    w.upper_status_flags = 0x000F;
    w.lower_status_flags = 0x000F;
    w.logo_box_flags = 0x000F;
    w.pulldown_border = 0x0003;
    w.pulldown_flags = 0x000F;
    w.screen_background = 0x000F;
    w.pick_aperture = 0x0064;
    w.register_load_mode = 0x0002;
    // Graphics cursor: crosshair, small cross and gap cross (colours, sizes in list units, styles).
    w.crosshair_colour = 7;
    w.small_cross_colour = 7;
    w.small_cross_width = 100;
    w.small_cross_height = 100;
    w.gap_cross_colour = 7;
    w.gap_cross_width = 100;
    w.gap_cross_height = 100;
    w.gap_cross_dot_colour = 7;
    // Codes handed to Quarn for icon clicks of kinds 2 and 4.
    w.icon_click_code_kind2 = 2002;
    w.icon_click_code_kind4 = 2003;
    return w;
}

}  // namespace gd
