#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

constexpr uint16_t kBitmapCursorRows = 20;
constexpr uint16_t kBitmapCursorStride = 16;  // bytes of a saved row

#pragma pack(push, 1)
// The graphics cursor on the screen: the code it is shown with (0 = none) and where, the pick box drawn
// with it, what cursor_hide removed, and the save-under of the shared bitmap cursor.
struct CursorState {
    uint8_t shown_code;
    uint8_t hidden;  // set by cursor_hide while it keeps a removed cursor for cursor_show
    int16_t shown_x, shown_y;
    uint16_t shown_pick;  // half side of the pick box drawn with it; 0xFFFF none
    int16_t hidden_x, hidden_y;
    int16_t saved_x, saved_y;
    uint16_t saved;  // the save-under holds the pixels beneath a drawn bitmap cursor
    uint16_t shown_window;  // the window it was drawn in: the line cursors are removed in that window's geometry
    uint8_t under[kBitmapCursorRows * kBitmapCursorStride];
};
#pragma pack(pop)
static_assert(sizeof(CursorState) % 2 == 0 && offsetof(CursorState, under) % 2 == 0);

}  // namespace gd
