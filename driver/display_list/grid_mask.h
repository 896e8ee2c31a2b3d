#pragma once
#include <cstdint>

#include "driver/core/display_list_records.h"
#include "driver/core/gd.h"

namespace gd {

// The GridMask of a rectangle with the given cell sizes; the corners may come in any order. A coordinate
// left of or above the plane counts in the first cell, so a primitive that starts outside the plane is
// still met by every view of its cells. With a cell size of 0 (the list not yet set up) the whole plane.
GridMask grid_mask_of(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t cell_width, uint16_t cell_height);

// The same with the list's cell sizes.
GridMask rect_cell_mask(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Cell width and height from the plane size (parameters 200 and 201), at every set-up of the list.
void cell_size_init(Gd& g);

// The current view rectangle in list coordinates (parameters 238-241) and the view mask from it.
void view_cell_mask(Gd& g);

}  // namespace gd
