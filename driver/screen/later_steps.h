#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"

namespace gd {

// Steps that activation, graphics start, the screen layout and the screen code call, each defined by the
// part of the driver named beside it, some in areas built after this one (the image code of driver/files).
// The back-end's operations are reached through its table (backend_ops, driver/core/variant.h).

void field_table_build(Gd& g);           // the screen-menu fields of the field bar (input notifications)

// The screen save areas: a rectangle of absolute screen pixels saved under a handle (0 = none saved), put
// back, and given up. Restoring or releasing handle 0 does nothing.
uint16_t area_save(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void area_restore(Gd& g, uint16_t handle);
void area_release(Gd& g, uint16_t handle);
bool areas_in_use(Gd& g);                // any save area holds a rectangle

// The logo picture drawn into its box from the logo file (the PCX reader of the image code), with the
// box's top-left corner at (x, y) of window 0 and its size in pixels.
void logo_picture_draw(Gd& g, int16_t x, int16_t y, uint16_t width, uint16_t height);

// A PCX, BMP or ICO picture file read into the rectangle from (x, y) to (x_end, y_end) = (x + width,
// y + height), through the pixel-row writer (window-relative unless the window's absolute-rows flag is set).
// Returns 0 read, 1 not read, 0xFFFF PCX header refused.
uint16_t image_read(Gd& g, int16_t x, int16_t y, int16_t x_end, int16_t y_end, pc::FarPtr name);

}  // namespace gd
