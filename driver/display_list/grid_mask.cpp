#include "driver/display_list/grid_mask.h"

#include <algorithm>

#include "driver/core/word_arith.h"

namespace gd {

namespace {
// Index of the cell that a coordinate falls in, as the low 8 bits of ((v + w) / w) - 1 unsigned.
uint8_t cell_index(int16_t v, uint16_t w) {
    const uint16_t clamped = uint16_t(std::max<int16_t>(v, 0));
    return uint8_t(uint8_t(uint16_t(clamped + w) / w) - 1);
}

// Bits of the cells from index `first` to index `last`.
uint8_t cell_bits(uint8_t first, uint8_t last) {
    const uint8_t from = first >= 8 ? 0 : uint8_t(0xFF << first);
    const uint8_t to = last >= 7 ? 0xFF : uint8_t(0xFF >> (7 - last));
    return uint8_t(from & to);
}
}  // namespace

GridMask grid_mask_of(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t cell_width, uint16_t cell_height) {
    if (cell_width == 0 || cell_height == 0) return kWholePlane;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const uint8_t columns = cell_bits(cell_index(x1, cell_width), cell_index(x2, cell_width));
    const uint8_t rows = cell_bits(cell_index(y1, cell_height), cell_index(y2, cell_height));
    return GridMask(columns | rows << 8);
}

GridMask rect_cell_mask(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    return grid_mask_of(x1, y1, x2, y2, g.d.dl.cell_width, g.d.dl.cell_height);
}

void cell_size_init(Gd& g) {
    // A plane of 65528 units or more would wrap to a cell size of 0; such a plane still has cells of 1.
    auto cell = [](uint16_t plane) { return std::max<uint16_t>(uint16_t(uint16_t(plane + 8) >> 3), 1); };
    g.d.dl.cell_width = cell(g.d.p.plane_width);
    g.d.dl.cell_height = cell(g.d.p.plane_height);
}

void view_cell_mask(Gd& g) {
    ParamWords& p = g.d.p;
    const uint16_t da = g.d.view.current_shift;
    const uint16_t k = uint16_t(p.zoom_range - da);
    const int16_t left = int16_t(shl16(uint16_t(g.d.view.pan_x), da));
    const int16_t top = int16_t(shl16(uint16_t(g.d.view.pan_y), da));
    const int16_t right = int16_t(left + sar16(int16_t(p.plane_width), k));
    const int16_t bottom = int16_t(top + sar16(int16_t(p.plane_height), k));
    p.view_x1 = uint16_t(left);
    p.view_y1 = uint16_t(top);
    p.view_x2 = uint16_t(right);
    p.view_y2 = uint16_t(bottom);
    g.d.dl.view_mask = rect_cell_mask(g, left, top, right, bottom);
}

}  // namespace gd
