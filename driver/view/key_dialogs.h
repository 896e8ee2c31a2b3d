#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"

namespace gd {

// Letter T: each hotkey slot's name shown in turn and a key read for it (Esc ends, Enter or space keeps
// the slot's code). Letter U: the next pointer event but a move or select becomes the digitizer menu
// button; select is refused with " DENIED !". Both do nothing without Quarn's callback.
void hotkeys_define(Gd& g);
void button_define(Gd& g);

// A text in pieces of 11 characters on fields `field`, field - 1, ... until its NUL.
void prompt_show(Gd& g, pc::FarPtr text, int16_t field, uint16_t selector);
// One piece on `field`; the field moves one down and the rest of the text is returned.
pc::FarPtr prompt_show_piece(Gd& g, pc::FarPtr text, int16_t& field, uint16_t selector);

}  // namespace gd
