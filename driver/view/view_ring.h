#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// The view ring: the first six saved views of the configuration record (so SAVE CFG keeps them in
// DRVCFG.BIN), and an index outside the record naming the slot of the view stored last. view_store
// (driver/display_list/display_list_later.h) advances the index and writes; NEXT and PREVIOUS step the index and show
// that slot's view, redrawn from the list.
constexpr uint16_t kViewRingSlots = 6;

// Letter I and hotkey slot 5: the slot after the index; letter J and hotkey slot 4: the slot before it.
// Both do nothing while the display list is off.
void view_next(Gd& g);
void view_previous(Gd& g);

// The view := the slot's level, pan and reference point. A slot made for another drawing area (a file
// saved with another zoom range, or edited) is brought into range: a level above the zoom range loads as
// zoom all; a pan off the plane moves back onto it, its reference point following the moved corner.
void view_load(Gd& g, const ViewRecord& slot);

}  // namespace gd
