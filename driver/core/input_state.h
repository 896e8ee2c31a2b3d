#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

constexpr uint16_t kFieldSlots = 10;
constexpr uint16_t kFieldTableEnd = 0xFFFF;

// Input modes that Quarn sets through API code 70 (DI = 5) and the driver's own loops set while they run.
enum InputMode : uint16_t {
    kInputDrawing = 1,  // positions mapped through the view, hotkeys active
    kInputMenu = 2,     // the pointer drives the menu cursor
    kInputInitial = 3,  // positions only made area-relative
    kInputIgnored = 4,  // pointer events ignored
    kInputIconPick = 0x0F,
};

#pragma pack(push, 1)
// The fields of the screen-menu field bar (panel 3): left and right edge of each, the end word behind the
// last slot, the bar's inner top and bottom. Parameter 1061 is the index of the last field stored.
struct FieldTable {
    struct Field {
        int16_t x1, x2;
    } field[kFieldSlots];
    uint16_t end;  // kFieldTableEnd
    int16_t y1, y2;
};

// What the driver knows about Quarn's pointer and keys between notifications.
struct InputState {
    uint16_t mode;                 // InputMode; 3 at load
    uint16_t action_running;       // 1 while a deferred action runs (the pick box is not drawn then)
    uint16_t last_event;           // event code of the latest pointer notification
    int16_t area_x, area_y;        // latest position inside the drawing area, host units, y upward from its foot
    int16_t pointer_x, pointer_y;  // latest position in screen pixels
    int16_t host_x, host_y;        // latest position in host units, y downward
    uint16_t previous_panel;       // panel of the previous drawing-mode event; 8 (the drawing area) at load
    uint16_t saved_cursor_type;    // the drawing area's cursor type and pick-box flag while the pointer is away
    uint16_t saved_pick_box;
    uint16_t icons_repaint;  // set by a mode change: the next pointer event repaints the icon bars
    FieldTable fields;
};

// Scratch of the view operations: the work point, the band or frame being dragged and the side the autopan
// moved to last.
struct ViewWork {
    int16_t work_x, work_y;
    int16_t band_x1, band_y1, band_x2, band_y2;
    uint16_t autopan_side;  // 0 none, 1 left, 2 right, 3 up, 4 down
};
#pragma pack(pop)
static_assert(sizeof(FieldTable) == kFieldSlots * 4 + 6);
static_assert(sizeof(InputState) % 2 == 0 && offsetof(InputState, fields) % 2 == 0);
static_assert(sizeof(ViewWork) == 14);

InputState initial_input_state();

}  // namespace gd
