#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/regs.h"

namespace gd {

// The link to a resident extension on int 7Eh: the driver recognises it by the signature of its handler,
// hands it the ExtInitBlock (the plane size and the entries below) and forwards escape sub-codes 8..19
// and 38..49 to it.

constexpr uint8_t kExtVector = 0x7E;

// The start call (API codes 0 and 2): the link is on when a handler with the signature answers AH = 5.
// graphics_started: whether the entries may draw from now on (API code 2 after a board start).
void ext7e_detect(Gd& g, bool graphics_started);
// API code 1: the link off, the entries idle.
void ext7e_close(Gd& g);

// Escapes 8..19 and 38..49: int 7Eh with AX = 2 x the sub-code, CL and CH from parameters 1169 and 1170;
// what it draws is recorded with element ID 1, class 0x4000, in OR mode and the colour of parameter 1171.
void gd_esc_ext7e(Gd& g, pc::Regs& r);

// The entries the extension far-calls; each keeps the caller's DS and ES.
void ext_line_entry(Gd& g, pc::Regs& r);       // BX, CX to DX, SI in list coordinates; DI style
void ext_box_entry(Gd& g, pc::Regs& r);        // corners BX, CX and DX, SI; DI fill
void ext_attribute_entry(Gd& g, pc::Regs& r);  // AX write mode, BX colour, CX background
void ext_trace_entry(Gd& g, pc::Regs& r);      // CX shown in decimal on status line -1
void ext_reserved_entry(Gd& g, pc::Regs& r);   // returns at once

}  // namespace gd
