#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

#pragma pack(push, 1)
// One window: where and how drawing lands. Window 0 is the drawing window, window 1 the overlay text
// window; all drawing code and the window parameters address the current copy.
struct WindowState {
    int16_t origin_x, origin_y;
    int16_t clip_x1, clip_y1, clip_x2, clip_y2;  // relative to the origin, inclusive
    int16_t rect_x1, rect_y1, rect_x2, rect_y2;  // window rectangle on the screen
    uint16_t sub_width, sub_height;
    int16_t sub_x1, sub_y1, sub_x2, sub_y2;      // parameters 1046, 1047, 1049, 1050
    uint16_t unscaled;                           // parameter 234
    uint16_t absolute_rows;                      // parameter 119
    uint16_t write_mode;                         // parameter 221: 1 erase, 2 OR, 3 XOR, 4 replace
    uint16_t colour;                             // parameter 222
    uint16_t colour0_substitute;                 // parameter 1027
    uint16_t or_to_replace;                      // parameter 224
    uint16_t forced_write_mode;                  // parameter 225
    uint16_t text_cursor_shape, text_cursor_row, text_cursor_col;
};
#pragma pack(pop)
static_assert(sizeof(WindowState) == 52);
static_assert(offsetof(WindowState, sub_x1) == 24);
static_assert(offsetof(WindowState, write_mode) == 36);
static_assert(offsetof(WindowState, text_cursor_col) == 50);

}  // namespace gd
