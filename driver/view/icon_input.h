#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/regs.h"

namespace gd {

// The icon bars under Quarn's pointer: the highlight and the status-line text that follow it, clicks, the
// menu cursor over the bars and the interactive pick of escape 63.

// For a pointer event that pointer_track has just placed: the icon under the pointer in panel 4 or 5
// highlighted with its text on the status line, and a select event over it acted on (icon_hover_click);
// elsewhere a highlight that is shown removed.
void icon_hover(Gd& g);
// A select event over icon n, by its kind and the input mode: its menu letter's action, its command or its
// parameters handed to Quarn, or its text kept for escape 64. After any of them the highlight goes and the
// buttons are waited up.
void icon_hover_click(Gd& g, uint16_t n);
// The deferred action of a kind-3 icon: the action of its letter, the cursor hidden first, Quarn told
// afterwards (host service 8).
void icon_menu_action(Gd& g);
// One pointer event in menu mode: the menu cursor at the pointer, then (no pull-down open) the icon hover
// and the field of the field bar under the pointer.
void menu_cursor_step(Gd& g);

// Escape 63: the user picks an icon with the pointer; AX = its position id, 0 when the pick ended
// otherwise (abort, any event but move and select, no pointer); parameter 1093 := AX; DX = 0.
void gd_icon_pick(Gd& g, pc::Regs& r);

}  // namespace gd
