#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"
#include "pc/core/regs.h"

namespace gd {

// Markers and host text (drawing elements: transformed, recorded as MARKER records, drawn as scaled
// glyphs) and block text (screen text: opaque unscaled cells, never recorded).

// API code 18: BX, CX = point; DX = symbol code; SI = size (its low two bits, 0 meaning 1).
void gd_marker(Gd& g, pc::Regs& r);
// API code 19: BX, CX = start point; ES:SI = the NUL-terminated text, at most 79 characters drawn.
void gd_text(Gd& g, pc::Regs& r);
// The character loop of API code 19: each character at the start point plus half a cell, advancing a
// cell width each, recorded and drawn at `size`. gd_text runs it in the text font's cell at size 1.
void text_chars(Gd& g, int16_t x, int16_t y, pc::FarPtr text, uint16_t cell_width, int16_t size);
// The character loop as API code 19 of a driver that calls it without gd_text around it: the size from
// DX (its low two bits, 0 meaning 1) and the 8 x 8 marker cell for the half-cell offset and the advance.
void gd_text_chars(Gd& g, pc::Regs& r);
// One marker or character: the cursor hidden, recorded, copied into the bird's-eye window and drawn.
void gd_marker_record(Gd& g, int16_t x, int16_t y, uint16_t code, int16_t size);
// The size as markers use it: its low two bits, 0 meaning 1.
int16_t marker_size(uint16_t size);
// The screen point moved from the glyph's centre to its top-left corner: x less size x (cell width / 2),
// y less size x (cell height / 2).
void marker_centre(int16_t& x, int16_t& y, uint16_t cell_width, uint16_t cell_height, int16_t size);

// API codes 34, 35, 36 (escape sub-code 34 too): the text block at ES:SI at a position relative to the
// current window, absolute, or in list coordinates.
void gd_text_block(Gd& g, pc::Regs& r);
void gd_text_block_screen(Gd& g, pc::Regs& r);
void gd_text_block_view(Gd& g, pc::Regs& r);

}  // namespace gd
