#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// The logo picture that suits a cell width: its file name and the size of its box in pixels.
struct LogoBox {
    const char* file;
    uint16_t width, height;
};
LogoBox logo_box(uint16_t cell_width);

// Panel flags.
constexpr uint16_t kPanelInnerBevel = 1, kPanelOuterBevel = 2, kPanelBevelsInverted = 4, kPanelSolidBorder = 8;

// One panel's frame: its border as nested outlines, an outer bevel (sunken, or raised when inverted) and,
// with a border wider than one pixel, an inner bevel the other way. Nothing for a border width of 0.
void panel_draw(Gd& g, const PanelRecord& panel);
// The panel's inner rectangle filled with its fill colour.
void panel_fill_inner(Gd& g, const PanelRecord& panel);
// The layout's panels with their flags from parameters 1111-1121 (the logo box only while the logo file
// exists), the information box divided into its fields; the pointer's panel state is cleared.
void panels_draw(Gd& g);
// The logo picture in its box, drawn with window 0's origin at the screen's corner.
void logo_show(Gd& g);
// The panel under a screen point: the open pull-down panel first, else the first panel whose rectangle
// holds it (the frame only on its border); 0 for none.
uint16_t panel_at_point(Gd& g, int16_t x, int16_t y);

}  // namespace gd
