#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// The big font gd_tlx11.fnt (12 x 20) in off-screen memory right of a 1280 x 1024 picture, loaded at every
// graphics start at that size; at any other start it is marked not loaded and the text cell is the text
// font's own again.
void reg8514_load_big_font(Gd& g);
// The FONT key's loader: 8 x 14 at most, into TextFont.
bool font_load_8514(Gd& g, uint16_t path);
// Markers and host text pixel by pixel (characters from the big font while it is loaded).
void draw_glyph_scaled_8514(Gd& g);
// A text cell: monochrome rows through PIX_TRANS, or the big font's glyph copied.
void draw_glyph_cell_8514(Gd& g, uint8_t code);

// The header of a big font file, checked: what the loader accepts.
struct BigFontHeader {
    uint16_t signature, width, height, record_size;
};
bool big_font_header_valid(const BigFontHeader& h);

}  // namespace gd
