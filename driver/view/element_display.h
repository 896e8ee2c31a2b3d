#pragma once
#include "driver/core/gd.h"
#include "pc/core/regs.h"

namespace gd {

// Redraws of the drawing area from the display list with a filter, element deletion and the pick box's
// size. The escapes return at once, AX as passed, while the display list is off; so does PAGE BY ELEMENT.

// Escape 5: block word 1 = element ID low word (kept as parameter 5), block word 2 = draw mode (low byte:
// 0 count only, 1 as stored, else in the current write mode) and clear flag (high byte: the area cleared
// first). Only the element's records are drawn; DX:AX = how many there are in the view.
void gd_esc_show_element(Gd& g, pc::Regs& r);
// Escape 6: the area cleared and redrawn with only the classes of block word 1; registers kept.
void gd_esc_show_classes(Gd& g, pc::Regs& r);
// Escape 7: the first run of records of element block word 1 (kept as parameter 5) erased and deleted,
// SEARCH or not; DX = AX = 0.
void gd_esc_delete_element(Gd& g, pc::Regs& r);

// Letters b and d, hotkey slot 7: class by class (A C D d K k L M m N n O o . R), each shown alone until a
// key; Esc ends early; then the whole drawing again.
void page_by_element(Gd& g);
// Letters e and f, hotkey slots 13 and 14: the pick box one larger (up to the plane width) or one smaller
// (down to 1); letter i, hotkey slot 12: its size follows the pointer's x until an event other than a move.
void pick_box_grow(Gd& g);
void pick_box_shrink(Gd& g);
void pick_box_size_interactive(Gd& g);

}  // namespace gd
