#pragma once
#include <cstdint>

namespace gd {

#pragma pack(push, 1)
// The driver words that parameters name and that no record of their own holds, each beside its id. A word
// that no part of the driver reads or writes, only Quarn through API codes 27 and 30, is named quarn_word_
// and its id; unread_border_ words lie in the run of border widths without a panel. Aliases (44/256,
// 48/1090, 106/107, 116/118, 1002/1006/1008/1010, 1003/1007/1009/1011, 1161/1162) share one word.
struct ParamWords {
    uint16_t element_id_high;  // parameter 4
    uint16_t element_id_low;  // parameter 5
    uint16_t class_word;  // parameter 6
    uint16_t pick_class_mask;  // parameter 11
    uint16_t quarn_word_12;  // parameter 12
    uint16_t pick_ref_x;  // parameter 13
    uint16_t pick_ref_y;  // parameter 14
    uint16_t pick_x1;  // parameter 15
    uint16_t pick_y1;  // parameter 16
    uint16_t pick_x2;  // parameter 17
    uint16_t pick_y2;  // parameter 18
    uint16_t hit_distance;  // parameter 20
    uint16_t hit_element_low;  // parameter 21
    uint16_t hit_class;  // parameter 22
    uint16_t hit_coord1;  // parameter 23
    uint16_t hit_coord2;  // parameter 24
    uint16_t hit_coord3;  // parameter 25
    uint16_t hit_coord4;  // parameter 26
    uint16_t hit_colour;  // parameter 27
    uint16_t hit_attribute;  // parameter 28
    uint16_t hit_element_high;  // parameter 29
    uint16_t erase_treats_103;  // parameter 30
    uint16_t pointer_panel;  // parameter 40
    uint16_t pointer_top_bar_column;  // parameter 41
    uint16_t pointer_info_box_column;  // parameter 42
    uint16_t pointer_info_box_row;  // parameter 43
    uint16_t pointer_menu_row;  // parameter 44, 256
    uint16_t pointer_upper_status_column;  // parameter 45
    uint16_t pointer_lower_status_column;  // parameter 46
    uint16_t pointer_pulldown_row;  // parameter 47
    uint16_t pointer_bar_field;  // parameter 48, 1090
    uint16_t pointer_icon;  // parameter 49
    uint16_t quarn_word_101;  // parameter 101
    uint16_t quarn_word_102;  // parameter 102
    uint16_t lock_one_shot;  // parameter 103
    uint16_t drawing_lock;  // parameter 105
    uint16_t clear_at_close;  // parameter 106, 107
    uint16_t quarn_word_116;  // parameter 116, 118
    uint16_t quarn_word_117;  // parameter 117
    uint16_t plane_width;  // parameter 200
    uint16_t plane_height;  // parameter 201
    uint16_t console_columns;  // parameter 203
    uint16_t console_rows;  // parameter 204
    uint16_t status_columns;  // parameter 205
    uint16_t quarn_word_206;  // parameter 206
    uint16_t shades_per_hue;  // parameter 216
    uint16_t quarn_word_217;  // parameter 217
    uint16_t quarn_word_218;  // parameter 218
    uint16_t cursor_type;  // parameter 223
    uint16_t line_style;  // parameter 226
    uint16_t quarn_word_227;  // parameter 227
    uint16_t picture_write_mode;  // parameter 228
    uint16_t pending_action;  // parameter 229
    uint16_t actions_may_run;  // parameter 230
    uint16_t quarn_word_231;  // parameter 231
    uint16_t quarn_word_232;  // parameter 232
    uint16_t list_setup_word;  // parameter 233
    uint16_t recording_inhibited;  // parameter 235
    uint16_t fixed_palette_entries;  // parameter 236
    uint16_t hues;  // parameter 237
    uint16_t view_x1;  // parameter 238
    uint16_t view_y1;  // parameter 239
    uint16_t view_x2;  // parameter 240
    uint16_t view_y2;  // parameter 241
    uint16_t list_on;  // parameter 242
    uint16_t dots_need_grid;  // parameter 243
    uint16_t quarn_word_245;  // parameter 245
    uint16_t zoom_range;  // parameter 247
    uint16_t board_slot_limit;  // parameter 248
    uint16_t xms_block_units;  // parameter 249
    uint16_t slice_page_budget;  // parameter 250
    uint16_t quarn_word_252;  // parameter 252
    uint16_t quarn_word_255;  // parameter 255
    uint16_t text_cursor_full_char;  // parameter 260
    uint16_t text_cursor_half_char;  // parameter 261
    uint16_t text_cursor_colour;  // parameter 262
    uint16_t quarn_word_297;  // parameter 297
    uint16_t quarn_word_298;  // parameter 298
    uint16_t quarn_word_299;  // parameter 299
    uint16_t cell_width;  // parameter 300
    uint16_t cell_height;  // parameter 301
    uint16_t checkpoint_request;  // parameter 305
    uint16_t checkpoint_flag;  // parameter 306
    uint16_t quarn_word_1002;  // parameter 1002, 1006, 1008, 1010
    uint16_t quarn_word_1003;  // parameter 1003, 1007, 1009, 1011
    uint16_t status_box_fields;  // parameter 1012
    uint16_t gap_cross_dot_colour;  // parameter 1020
    uint16_t gap_cross_width;  // parameter 1021
    uint16_t gap_cross_height;  // parameter 1022
    uint16_t gap_cross_style;  // parameter 1023
    uint16_t quarn_word_1024;  // parameter 1024
    uint16_t quarn_word_1025;  // parameter 1025
    uint16_t quarn_word_1026;  // parameter 1026
    uint16_t background_colour;  // parameter 1034
    uint16_t board_link_word;  // parameter 1035
    uint16_t board_memory_reserve;  // parameter 1036
    uint16_t quarn_word_1037;  // parameter 1037
    uint16_t quarn_word_1038;  // parameter 1038
    uint16_t trace_switch;  // parameter 1039
    uint16_t menu_key;  // parameter 1040
    uint16_t bevel_light;  // parameter 1042
    uint16_t bevel_dark;  // parameter 1043
    uint16_t bevel_width;  // parameter 1045
    uint16_t pick_box_colour;  // parameter 1048
    uint16_t subwindow_open;  // parameter 1051
    uint16_t quarn_word_1055;  // parameter 1055
    uint16_t window1_origin_x;  // parameter 1056
    uint16_t window1_origin_y;  // parameter 1057
    uint16_t menu_row_switch;  // parameter 1060
    uint16_t bar_field_last;  // parameter 1061: index of the field bar's last field
    uint16_t field_gap;  // parameter 1062
    uint16_t field_rows;  // parameter 1063
    uint16_t menu_row_spacing;  // parameter 1066
    uint16_t menu_first_row;  // parameter 1067
    uint16_t menu_row_height;  // parameter 1068
    uint16_t icon_bar_columns;  // parameter 1072
    uint16_t icon_bar_rows;  // parameter 1073
    uint16_t icon_bars_on;  // parameter 1074
    uint16_t quarn_word_1075;  // parameter 1075
    uint16_t icon_bar_a_columns;  // parameter 1076
    uint16_t icon_bar_b_columns;  // parameter 1077
    uint16_t icon_hover;  // parameter 1078
    uint16_t icon_width;  // parameter 1079
    uint16_t icon_height;  // parameter 1080
    uint16_t menu_rows;  // parameter 1083
    uint16_t pulldown_anchor;  // parameter 1085
    uint16_t quarn_word_1086;  // parameter 1086
    uint16_t subwindow_row_spacing;  // parameter 1087
    uint16_t quarn_word_1088;  // parameter 1088
    uint16_t overlay_mode;  // parameter 1089
    uint16_t quarn_word_1091;  // parameter 1091
    uint16_t icon_click_code_kind2;  // parameter 1092
    uint16_t icon_command;  // parameter 1093
    uint16_t icon_click_code_kind4;  // parameter 1094
    uint16_t icon_second_parameter;  // parameter 1095
    uint16_t frame_border;  // parameter 1100
    uint16_t top_bar_border;  // parameter 1101
    uint16_t field_bar_border;  // parameter 1102
    uint16_t icon_bar_border;  // parameter 1103
    uint16_t info_box_border;  // parameter 1104
    uint16_t menu_column_border;  // parameter 1105
    uint16_t drawing_area_border;  // parameter 1106
    uint16_t unread_border_1107;  // parameter 1107
    uint16_t unread_border_1108;  // parameter 1108
    uint16_t status_box_border;  // parameter 1109
    uint16_t unread_border_1110;  // parameter 1110
    uint16_t frame_flags;  // parameter 1111
    uint16_t top_bar_flags;  // parameter 1112
    uint16_t field_bar_flags;  // parameter 1113
    uint16_t icon_bar_flags;  // parameter 1114
    uint16_t info_box_flags;  // parameter 1115
    uint16_t menu_column_flags;  // parameter 1116
    uint16_t drawing_area_flags;  // parameter 1117
    uint16_t panel9_flags;  // parameter 1118
    uint16_t upper_status_flags;  // parameter 1119
    uint16_t lower_status_flags;  // parameter 1120
    uint16_t logo_box_flags;  // parameter 1121
    uint16_t pulldown_border;  // parameter 1122
    uint16_t pulldown_flags;  // parameter 1123
    uint16_t tick_delays;  // parameter 1141
    uint16_t delay_loops_per_ms;  // parameter 1142
    uint16_t close_clear_bits;  // parameter 1143
    uint16_t screen_background;  // parameter 1144
    uint16_t quarn_word_1147;  // parameter 1147
    uint16_t tick_loops_per_ms;  // parameter 1148
    uint16_t quarn_word_1149;  // parameter 1149
    uint16_t crosshair_colour;  // parameter 1150
    uint16_t crosshair_style;  // parameter 1151
    uint16_t small_cross_colour;  // parameter 1155
    uint16_t small_cross_width;  // parameter 1156
    uint16_t small_cross_height;  // parameter 1157
    uint16_t small_cross_style;  // parameter 1158
    uint16_t gap_cross_colour;  // parameter 1159
    uint16_t pick_box_on;  // parameter 1160
    uint16_t pick_aperture;  // parameter 1161, 1162
    uint16_t menu_mode;  // parameter 1163
    uint16_t quarn_word_1164;  // parameter 1164
    uint16_t quarn_word_1165;  // parameter 1165
    uint16_t quarn_word_1168;  // parameter 1168
    uint16_t link_cl;  // parameter 1169
    uint16_t link_ch;  // parameter 1170
    uint16_t link_colour;  // parameter 1171
    uint16_t link_answer;  // parameter 1172
    uint16_t link_on;  // parameter 1173
    uint16_t full_screen_window;  // parameter 1180
    uint16_t row_format;  // parameter 1181
    uint16_t register_load_mode;  // parameter 1182
    uint16_t quarn_word_1201;  // parameter 1201
    uint16_t quarn_word_1202;  // parameter 1202
};
#pragma pack(pop)
static_assert(sizeof(ParamWords) == 189 * 2);

ParamWords default_param_words();

}  // namespace gd
