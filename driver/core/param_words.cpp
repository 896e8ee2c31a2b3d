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
    w.w1100 = 0x0004;
    w.w1101 = 0x0001;
    w.w1102 = 0x0000;
    w.w1103 = 0x0001;
    w.w1104 = 0x0001;
    w.w1105 = 0x0001;
    w.w1106 = 0x0001;
    w.w1109 = 0x0001;
    w.w1111 = 0x000F;
    w.w1112 = 0x000F;
    w.w1113 = 0x0000;
    w.w1114 = 0x000F;
    w.w1115 = 0x000F;
    w.w1116 = 0x000F;
    w.w1117 = 0x000F;
    w.w1118 = 0x000F;
    w.w1119 = 0x000F;
    w.w1120 = 0x000F;
    w.w1121 = 0x000F;
    w.pulldown_border = 0x0003;
    w.pulldown_flags = 0x000F;
    w.screen_background = 0x000F;
    w.pick_aperture = 0x0064;
    w.register_load_mode = 0x0002;
    // Graphics cursor: crosshair, small cross and gap cross (colours, sizes in list units, styles).
    w.w1150 = 7;
    w.w1155 = 7;
    w.w1156 = 100;
    w.w1157 = 100;
    w.w1159 = 7;
    w.w1021 = 100;
    w.w1022 = 100;
    w.w1020 = 7;
    // Codes handed to Quarn for icon clicks of kinds 2 and 4.
    w.w1092 = 2002;
    w.w1094 = 2003;
    return w;
}

}  // namespace gd
