#pragma once
#include <cstdint>
#include <optional>

#include "driver/core/gd.h"
#include "driver/drawing/absolute_drawing.h"

namespace gd {

// The pointer as the driver's own loops read it through host service 3 while they run inside a far call.

// One answer of service 3. Without a registered callback, or when Quarn reports no pointer (a non-zero
// status), there is no event: every loop ends on it as on an abort.
struct PointerSample {
    bool present;
    uint16_t event;
    int16_t x, y;  // host units, screen pixels or drawing-area pixels, by the reader
};

PointerSample pointer_read(Gd& g);
// Whether a sample ends a loop as an abort does: no pointer, or Quarn's abort event.
bool pointer_aborts(const Gd& g, const PointerSample& s);
bool pointer_is_move(const Gd& g, const PointerSample& s);

// A host position (y upward from the screen's foot) relative to the drawing area's lower-left corner,
// clamped to 0..area width and 0..area height.
void host_to_area(const Gd& g, int16_t& x, int16_t& y);

// A host position made screen pixels; the panel under it becomes parameter 40 and the index parameters
// 41-49 follow it. Returns the screen position.
PointerSample pointer_track(Gd& g, uint16_t event, int16_t x, int16_t y);
// Service 3, then pointer_track.
PointerSample pointer_step(Gd& g);
// Service 3 with the position in drawing-area pixels; the cursor drawn there and, for any event but a move,
// the buttons waited up.
PointerSample pointer_event(Gd& g);
// The same without the cursor and without the wait.
PointerSample pointer_event_plain(Gd& g);
// A first event samples the position; the next event that is not a move to that same position is returned.
PointerSample pointer_next_event(Gd& g);
// Service 3 until its status is non-zero or the event is the move event; returns the last status.
uint16_t wait_release(Gd& g);

// A screen point chosen with the bitmap cursor, or with a rubber band whose second corner follows the
// pointer (the band, drawn in XOR, is shown when it returns). Chosen with select; any other event, or no
// pointer, abandons.
struct PointChoice {
    bool chosen;
    int16_t x, y;
};
PointChoice wait_point(Gd& g, ScreenRect* band);
// A rubber-band rectangle in screen pixels from an anchor corner, its corners ordered; none when abandoned.
std::optional<ScreenRect> select_rectangle(Gd& g);

// The menu row under a screen point (parameter 44), or the pull-down row (47) or bar field (48).
void menu_row_at_pointer(Gd& g, int16_t x, int16_t y);
// One pointer step with the menu cursor: the menu row (parameter 44) and the event; without a pointer
// (present false) the event is Quarn's abort event.
struct MenuStep {
    uint16_t row, event;
    bool present;
};
MenuStep menu_pointer_step(Gd& g);

}  // namespace gd
