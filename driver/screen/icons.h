#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "driver/drawing/absolute_drawing.h"

namespace gd {

// The two icon bars: bar A along panel 4 (rows 10 and 11 of Quarn's positions, columns along x) and bar B
// down panel 5 (rows 1 and 2, columns along y). Icons are IconRecords 1..128; a position id holds the
// column in its low byte and the row in its high byte.

// Activation's reset of the icon bars: no icon shown, none counted or highlighted, bars off, icons of
// 32 x 32 pixels.
void icon_states_clear(Gd& g);
// The bars laid out from the panels of the screen layout and parameters 1072, 1073, 1079 and 1080: their
// corners, their columns (parameters 1076, 1077) and cells. Every icon is deleted.
void icon_layout(Gd& g);

// IconRecord n (1..128), and the frame around its picture area, one pixel outside it.
IconRecord& icon_record(Gd& g, uint16_t n);
ScreenRect icon_frame_rect(const IconRecord& icon);
// The record standing at a position of Quarn's (column, row), 0 for none.
uint16_t icon_find(Gd& g, uint16_t column, uint16_t row);
// Record n put on a free cell of a position, with its position id and rectangle; false (nothing changed)
// when the position has no free cell.
bool icon_place(Gd& g, uint16_t n, uint16_t column, uint16_t row);
// Record n's cell freed and the record made free.
void icon_unplace(Gd& g, uint16_t n);

// Every shown icon framed: raised while it is live in the current input mode, else in the screen
// background colour.
void icon_paint_all(Gd& g);
// The first shown icon whose rectangle holds the screen point and that the current input mode lets the
// pointer reach; 0 for none.
uint16_t icon_at_point(Gd& g, int16_t x, int16_t y);
// The position id of record n; 0 for n = 0.
uint16_t icon_position(Gd& g, uint16_t n);

// The highlighted icon (parameter 1078): 0 for none, also for any value outside 1..128.
uint16_t icon_highlighted(Gd& g);
// The highlight frame of record n drawn in XOR: drawn twice, it is gone. The cursor is kept off it.
void icon_highlight(Gd& g, uint16_t n);
// A highlight that is shown removed, highlighted := none; with `status`, the status line first drawn again
// from its buffer (over the text of the highlighted icon).
void icon_highlight_off(Gd& g, bool status);
// The icon's text on the status line (the buffer is not changed).
void icon_status_text(Gd& g, uint16_t n);

}  // namespace gd
