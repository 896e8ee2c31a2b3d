#pragma once
#include "driver/gd.h"

namespace gd {

// Steps of the display list's road that belong to other parts of the driver: the list calls them at their
// places, and until those parts are built they do nothing and report success.

// Erase matching: looks for the stored twin of the erase probe and deletes it, bringing the
// probe-outstanding word to 0 when it handled the probe. Until matching is built a probe finds nothing.
void dl_erase_match(Gd& g);
// Full regeneration of the current view from the list.
void dl_regenerate(Gd& g);
// The line batch of the replay, emptied without being drawn.
void line_batch_discard(Gd& g);
// The store gauge: its scale, the dot of a newly stored page, and the full bar. The full bar also marks the
// list as no longer mirroring the drawing and switches AUTOCLEAN off.
void gauge_draw_scale(Gd& g);
void gauge_page_dot(Gd& g);
void gauge_store_full(Gd& g);
// The bird's-eye window cleared and outlined.
void bird_window_draw(Gd& g);

}  // namespace gd
