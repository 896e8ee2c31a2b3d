#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/regs.h"

namespace gd {

// The primitive codes Quarn calls most, in list coordinates (window pixels in an unscaled window). Each
// hides the graphics cursor, puts the coordinates in the order the list keeps them, records the primitive,
// copies it into the bird's-eye window and draws it (driver/drawing/draw_stages.h). They return no status.

void gd_line(Gd& g, pc::Regs& r);        // 15: BX, CX to DX, SI; DI style (solid in erase mode)
void gd_move_to(Gd& g, pc::Regs& r);     // 7: current point := BX, CX; remembers the current line style
void gd_line_to(Gd& g, pc::Regs& r);     // 9: the current point to BX, CX in the remembered style
void gd_box(Gd& g, pc::Regs& r);         // 17: corners BX, CX and DX, SI; DI fill (0: four lines)
void gd_triangle(Gd& g, pc::Regs& r);    // 47: filled triangle BX, CX; DX, SI; DI, ES
void gd_circle(Gd& g, pc::Regs& r);      // 13: centre BX, CX; radius DX; SI style (7 filled disc)
void gd_dot(Gd& g, pc::Regs& r);         // 8: BX, CX
void gd_read_pixel(Gd& g, pc::Regs& r);  // 24: BX, CX; AX := the pixel's value

// The line and box paths without the cursor hide, as the int 7Eh extension enters them (the line also
// without the erase-mode style rule): ordered, recorded, copied into the bird's-eye window, drawn.
void gd_line_record(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t style);
void gd_box_record(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t fill);

}  // namespace gd
