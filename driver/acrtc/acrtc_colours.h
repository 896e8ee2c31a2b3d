#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// A colour spread over a 16-bit word at the board's depth: byte c OR (c << bits per pixel, within 8
// bits), in both bytes. At 8 bits per pixel c in both bytes; at 4 bits c in all four nibbles.
uint16_t acrtc_replicate(uint16_t colour, uint16_t bits_per_pixel);

// AX = write mode (1 erase, 2 OR, 3 XOR, anything else replace), BX = colour, CX = background. The same
// three arguments as last time send nothing, unless a routine set the colour mode itself in between.
void acrtc_set_colours(Gd& g, uint16_t mode, uint16_t colour, uint16_t background);
// Registers 0 and 1 := the cached colour words, as after a register load.
void acrtc_reload_colours(Gd& g);
// For the routines that choose the colour mode of the operation byte themselves (glyph cells, row writers,
// cursor masks): sets bits 4-3 and leaves the cache so that the next acrtc_set_colours rebuilds the byte.
void acrtc_set_colour_mode(Gd& g, uint8_t colour_mode);

}  // namespace gd
