#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/regs.h"

namespace gd {

// The display list from graphics start to deactivation.

// Graphics start (API code 2 and escape 29, through the layout reset): zoom range, plane and cells from
// window 0's clip rectangle, then the XMS block, the swap file and an empty store. With the list off the
// plane is the drawing area itself and nothing is recorded.
void dl_setup(Gd& g);
// Deactivation (API code 1): the XMS block freed, the swap file closed and deleted, the store inactive.
void dl_shutdown(Gd& g);
// The store's pages, counters and open page emptied; unless `keep`, the list settings and the view return
// to their reset values as well.
void dl_reset(Gd& g, bool keep);
// dl_reset, then an active store accepts records again and the view mask is recomputed; the checkpoint
// is dropped.
void dl_store_reset(Gd& g);
// API code 6, and API code 5 without a checkpoint: the list emptied.
void dl_clear(Gd& g);
// Parameter 305 written with `value`: 0 marks the current end of the list.
void dl_checkpoint(Gd& g, uint16_t value);
// API code 5 with a checkpoint: the list cut back to the mark and the view regenerated from it.
void dl_revert(Gd& g);

// The view back at the whole plane: current shift := zoom range, pan and host-unit corner 0.
void view_reset(Gd& g);

// Escape 27: the list emptied, its settings and the view kept. Escape 28: the current window cleared to
// colour 0, the list untouched. Both leave every register as they found it.
void gd_list_clear(Gd& g, pc::Regs& r);
void gd_erase_window(Gd& g, pc::Regs& r);

}  // namespace gd
