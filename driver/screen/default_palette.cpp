#include "driver/screen/default_palette.h"

#include <algorithm>

#include "driver/core/variant.h"

namespace gd {

namespace {
constexpr Rgb kFixed[kPaletteFixedEntries] = {
    {0, 0, 0},       {255, 0, 0},     {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
    {0, 255, 255},   {255, 255, 255}, {150, 150, 150}, {180, 0, 0},     {0, 180, 0},     {180, 180, 0},
    {0, 0, 180},     {180, 0, 180},   {0, 180, 180},   {190, 190, 190}, {220, 220, 220}, {240, 240, 240},
};

// A component of shade k: where the hue's pattern is lit it runs from 90 up to 255, else from 0 up to 165.
uint8_t shade(uint8_t pattern, unsigned k) { return uint8_t((pattern == 255 ? 90 : 0) + 5 * k); }
}  // namespace

Rgb default_palette_entry(uint8_t index) {
    if (index < kPaletteFixedEntries) return kFixed[index];
    const unsigned n = index - kPaletteFixedEntries, hue = n / kPaletteShades, k = n % kPaletteShades;
    const Rgb& pattern = kFixed[hue + 1];
    return {shade(pattern.red, k), shade(pattern.green, k), shade(pattern.blue, k)};
}

void palette_default(Gd& g) {
    ParamWords& p = g.d.p;
    p.fixed_palette_entries = kPaletteFixedEntries;
    p.shades_per_hue = kPaletteShades;
    p.hues = kPaletteHues;
    palette_send(g);
}

void palette_send(Gd& g) {
    const unsigned last = std::min<unsigned>(g.d.desc.colour_mask, 255);
    for (unsigned i = 0; i <= last; ++i) {
        const Rgb c = default_palette_entry(uint8_t(i));
        backend_ops(g).gd_set_palette_entry(g, uint16_t(i), c.red, c.green, c.blue);  // BH = 0
    }
}

}  // namespace gd
