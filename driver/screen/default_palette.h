#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

struct Rgb {
    uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

constexpr uint16_t kPaletteFixedEntries = 18;
constexpr uint16_t kPaletteShades = 34;
constexpr uint16_t kPaletteHues = 7;

// Entry `index` (0..255) of the default palette: 18 fixed colours, then 7 hues of 34 shades each, the hues
// following the patterns of entries 1..7 from dark to light.
Rgb default_palette_entry(uint8_t index);
// Graphics start: the palette layout parameters (236, 216, 237) and the default palette sent to the board.
void palette_default(Gd& g);
// Entries 0 up to the colour mask (at most 255) of the default palette through the board's palette routine.
void palette_send(Gd& g);

}  // namespace gd
