#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/regs.h"

namespace gd {

// The text console: character cells with PC text attributes in the status lines (negative rows), in the
// top bar and the screen-menu field bar (rows 1 and 2 without a sub-window), in an open sub-window or in
// the overlay window; and the block text cursor, an XOR overlay over them. Opaque, unscaled, not recorded.

constexpr uint16_t kStatusBufferColumns = 44;

// API code 42: BX = row, CX = column (1-based), SI = character (low byte), DL = attribute.
void gd_console_char(Gd& g, pc::Regs& r);
// API code 43: the cursor row as a word to CX:BX, the column to DI:DX.
void gd_get_text_cursor(Gd& g, pc::Regs& r);
// API code 44: BX = row, CX = column; the cursor moves (drawn again at once when shown).
void gd_set_text_cursor(Gd& g, pc::Regs& r);
// API code 45: BX = 0 off, 1 lower half block, any other value the full block (shape 2).
void gd_text_cursor_shape(Gd& g, pc::Regs& r);

// One cell placed by its row kind and drawn, in the colours that row kind takes. Cells that would not lie
// wholly on the screen (or would hang below an open sub-window) are not drawn.
void console_cell_draw(Gd& g, int16_t row, int16_t column, uint8_t c, uint8_t attribute);
// API code 42's cell without the text cursor, the status buffer, the monochrome fix and the status lines
// (the overlay code 90: a negative row is a row of the current window too).
void console_char_draw(Gd& g, int16_t row, int16_t column, uint8_t c, uint8_t attribute);

// Status line -1: a text from column 1 (at most 44 characters, then blanks to column 44), the buffer not
// changed; blanked over its whole width, buffer too; written again from the buffer.
void status_write(Gd& g, pc::FarPtr text);
void status_clear(Gd& g);
void status_redraw(Gd& g);

// A PC colour made a board colour: bits 0 and 2 exchanged, bit 3 dropped.
uint16_t colour_swap_rb(uint16_t colour);

// The text cursor drawn in XOR at its row and column when its shape is not 0 (a second call removes it).
void text_cursor_toggle(Gd& g);

}  // namespace gd
