#pragma once
#include <cstdint>

namespace gd {

#pragma pack(push, 1)
// The driver words that parameters name and that no record of their own holds. Words read only by
// Quarn keep their id as their name. Aliases (44/256, 48/1090, 106/107, 116/118, 1002/1006/1008/1010,
// 1003/1007/1009/1011, 1161/1162) share one word.
struct ParamWords {
    uint16_t element_id_high;  // parameter 4
    uint16_t element_id_low;  // parameter 5
    uint16_t class_word;  // parameter 6
    uint16_t pick_class_mask;  // parameter 11
    uint16_t w12;  // parameter 12
    uint16_t pick_ref_x;  // parameter 13
    uint16_t pick_ref_y;  // parameter 14
    uint16_t pick_x1;  // parameter 15
    uint16_t pick_y1;  // parameter 16
    uint16_t pick_x2;  // parameter 17
    uint16_t pick_y2;  // parameter 18
    uint16_t w20;  // parameter 20
    uint16_t w21;  // parameter 21
    uint16_t w22;  // parameter 22
    uint16_t w23;  // parameter 23
    uint16_t w24;  // parameter 24
    uint16_t w25;  // parameter 25
    uint16_t w26;  // parameter 26
    uint16_t w27;  // parameter 27
    uint16_t w28;  // parameter 28
    uint16_t w29;  // parameter 29
    uint16_t erase_treats_103;  // parameter 30
    uint16_t w40;  // parameter 40
    uint16_t w41;  // parameter 41
    uint16_t w42;  // parameter 42
    uint16_t w43;  // parameter 43
    uint16_t w44;  // parameter 44, 256
    uint16_t w45;  // parameter 45
    uint16_t w46;  // parameter 46
    uint16_t w47;  // parameter 47
    uint16_t w48;  // parameter 48, 1090
    uint16_t w49;  // parameter 49
    uint16_t w101;  // parameter 101
    uint16_t w102;  // parameter 102
    uint16_t lock_one_shot;  // parameter 103
    uint16_t drawing_lock;  // parameter 105
    uint16_t clear_at_close;  // parameter 106, 107
    uint16_t w116;  // parameter 116, 118
    uint16_t w117;  // parameter 117
    uint16_t plane_width;  // parameter 200
    uint16_t plane_height;  // parameter 201
    uint16_t w203;  // parameter 203
    uint16_t w204;  // parameter 204
    uint16_t status_columns;  // parameter 205
    uint16_t w206;  // parameter 206
    uint16_t shades_per_hue;  // parameter 216
    uint16_t w217;  // parameter 217
    uint16_t w218;  // parameter 218
    uint16_t cursor_type;  // parameter 223
    uint16_t line_style;  // parameter 226
    uint16_t w227;  // parameter 227
    uint16_t w228;  // parameter 228
    uint16_t pending_action;  // parameter 229
    uint16_t actions_may_run;  // parameter 230
    uint16_t w231;  // parameter 231
    uint16_t w232;  // parameter 232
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
    uint16_t w245;  // parameter 245
    uint16_t zoom_range;  // parameter 247
    uint16_t w248;  // parameter 248
    uint16_t xms_block_units;  // parameter 249
    uint16_t slice_page_budget;  // parameter 250
    uint16_t w252;  // parameter 252
    uint16_t w255;  // parameter 255
    uint16_t text_cursor_full_char;  // parameter 260
    uint16_t text_cursor_half_char;  // parameter 261
    uint16_t text_cursor_colour;  // parameter 262
    uint16_t w297;  // parameter 297
    uint16_t w298;  // parameter 298
    uint16_t w299;  // parameter 299
    uint16_t cell_width;  // parameter 300
    uint16_t cell_height;  // parameter 301
    uint16_t checkpoint_request;  // parameter 305
    uint16_t checkpoint_flag;  // parameter 306
    uint16_t w1002;  // parameter 1002, 1006, 1008, 1010
    uint16_t w1003;  // parameter 1003, 1007, 1009, 1011
    uint16_t status_box_fields;  // parameter 1012
    uint16_t w1020;  // parameter 1020
    uint16_t w1021;  // parameter 1021
    uint16_t w1022;  // parameter 1022
    uint16_t w1023;  // parameter 1023
    uint16_t w1024;  // parameter 1024
    uint16_t w1025;  // parameter 1025
    uint16_t w1026;  // parameter 1026
    uint16_t background_colour;  // parameter 1034
    uint16_t w1035;  // parameter 1035
    uint16_t w1036;  // parameter 1036
    uint16_t w1037;  // parameter 1037
    uint16_t w1038;  // parameter 1038
    uint16_t trace_switch;  // parameter 1039
    uint16_t menu_key;  // parameter 1040
    uint16_t bevel_light;  // parameter 1042
    uint16_t bevel_dark;  // parameter 1043
    uint16_t bevel_width;  // parameter 1045
    uint16_t pick_box_colour;  // parameter 1048
    uint16_t subwindow_open;  // parameter 1051
    uint16_t w1055;  // parameter 1055
    uint16_t window1_origin_x;  // parameter 1056
    uint16_t window1_origin_y;  // parameter 1057
    uint16_t w1060;  // parameter 1060
    uint16_t bar_field_last;  // parameter 1061: index of the field bar's last field
    uint16_t field_gap;  // parameter 1062
    uint16_t field_rows;  // parameter 1063
    uint16_t menu_row_spacing;  // parameter 1066
    uint16_t w1067;  // parameter 1067
    uint16_t menu_row_height;  // parameter 1068
    uint16_t icon_bar_columns;  // parameter 1072
    uint16_t icon_bar_rows;  // parameter 1073
    uint16_t icon_bars_on;  // parameter 1074
    uint16_t w1075;  // parameter 1075
    uint16_t w1076;  // parameter 1076
    uint16_t w1077;  // parameter 1077
    uint16_t icon_hover;  // parameter 1078
    uint16_t icon_width;  // parameter 1079
    uint16_t icon_height;  // parameter 1080
    uint16_t menu_rows;  // parameter 1083
    uint16_t pulldown_anchor;  // parameter 1085
    uint16_t w1086;  // parameter 1086
    uint16_t w1087;  // parameter 1087
    uint16_t w1088;  // parameter 1088
    uint16_t overlay_mode;  // parameter 1089
    uint16_t w1091;  // parameter 1091
    uint16_t w1092;  // parameter 1092
    uint16_t w1093;  // parameter 1093
    uint16_t w1094;  // parameter 1094
    uint16_t w1095;  // parameter 1095
    uint16_t w1100;  // parameter 1100
    uint16_t w1101;  // parameter 1101
    uint16_t w1102;  // parameter 1102
    uint16_t w1103;  // parameter 1103
    uint16_t w1104;  // parameter 1104
    uint16_t w1105;  // parameter 1105
    uint16_t w1106;  // parameter 1106
    uint16_t w1107;  // parameter 1107
    uint16_t w1108;  // parameter 1108
    uint16_t w1109;  // parameter 1109
    uint16_t w1110;  // parameter 1110
    uint16_t w1111;  // parameter 1111
    uint16_t w1112;  // parameter 1112
    uint16_t w1113;  // parameter 1113
    uint16_t w1114;  // parameter 1114
    uint16_t w1115;  // parameter 1115
    uint16_t w1116;  // parameter 1116
    uint16_t w1117;  // parameter 1117
    uint16_t w1118;  // parameter 1118
    uint16_t w1119;  // parameter 1119
    uint16_t w1120;  // parameter 1120
    uint16_t w1121;  // parameter 1121
    uint16_t pulldown_border;  // parameter 1122
    uint16_t pulldown_flags;  // parameter 1123
    uint16_t tick_delays;  // parameter 1141
    uint16_t delay_loops_per_ms;  // parameter 1142
    uint16_t close_clear_bits;  // parameter 1143
    uint16_t screen_background;  // parameter 1144
    uint16_t w1147;  // parameter 1147
    uint16_t tick_loops_per_ms;  // parameter 1148
    uint16_t w1149;  // parameter 1149
    uint16_t w1150;  // parameter 1150
    uint16_t w1151;  // parameter 1151
    uint16_t w1155;  // parameter 1155
    uint16_t w1156;  // parameter 1156
    uint16_t w1157;  // parameter 1157
    uint16_t w1158;  // parameter 1158
    uint16_t w1159;  // parameter 1159
    uint16_t pick_box_on;  // parameter 1160
    uint16_t pick_aperture;  // parameter 1161, 1162
    uint16_t w1163;  // parameter 1163
    uint16_t w1164;  // parameter 1164
    uint16_t w1165;  // parameter 1165
    uint16_t w1168;  // parameter 1168
    uint16_t w1169;  // parameter 1169
    uint16_t w1170;  // parameter 1170
    uint16_t w1171;  // parameter 1171
    uint16_t w1172;  // parameter 1172
    uint16_t w1173;  // parameter 1173
    uint16_t full_screen_window;  // parameter 1180
    uint16_t row_format;  // parameter 1181
    uint16_t register_load_mode;  // parameter 1182
    uint16_t w1201;  // parameter 1201
    uint16_t w1202;  // parameter 1202
};
#pragma pack(pop)
static_assert(sizeof(ParamWords) == 189 * 2);

ParamWords default_param_words();

}  // namespace gd
