#pragma once
#include "driver/core/gd.h"

namespace gd {

// The toggles of the CONFIG MENU, each flipping its state word and setting its line's mark: GRID (N),
// SIGNAL (O, the signal tone when now on), AUTOCLEAN (P, PICKING's mark follows; a running menu is drawn
// again), AUTOPAN (a), FILL (Q), HOTKEYS (R), SEARCH (g), PICKING (h), A-CURSOR (L), IMAGE (c, images added
// to the view or the view drawn afresh) and the word of letter S.
void toggle_grid(Gd& g);
void toggle_signal(Gd& g);
void toggle_autoclean(Gd& g);
void toggle_autopan(Gd& g);
void toggle_fill(Gd& g);
void toggle_hotkeys(Gd& g);
void toggle_search(Gd& g);
void toggle_picking(Gd& g);
void toggle_acursor(Gd& g);
void toggle_image(Gd& g);
void toggle_spare(Gd& g);

}  // namespace gd
