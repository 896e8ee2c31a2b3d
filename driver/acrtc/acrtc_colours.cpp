#include "driver/acrtc/acrtc_colours.h"

#include "driver/acrtc/acrtc_commands.h"
#include "driver/acrtc/acrtc_data.h"
#include "driver/acrtc/acrtc_lists.h"

namespace gd {

using namespace acrtc;

namespace {
// The logic of each write mode; mode 1 (erase) also draws colour 1 in the background colour.
uint8_t logic_of(uint16_t mode) {
    switch (mode) {
    case 2: return kOpOr;
    case 3: return kOpXor;
    default: return kOpReplace;
    }
}

void send_colour_words(Gd& g) {
    const AcrtcData& a = acrtc_data(g);
    const uint16_t colour0 = a.colour0_word, colour1 = a.colour1_word;
    acrtc_send_command(g, {uint16_t(kWpr | kColour0), colour0});
    acrtc_send_command(g, {uint16_t(kWpr | kColour1), colour1});
}
}  // namespace

uint16_t acrtc_replicate(uint16_t colour, uint16_t bits_per_pixel) {
    const uint8_t c = uint8_t(colour);
    const uint8_t shifted = bits_per_pixel < 8 ? uint8_t(c << bits_per_pixel) : 0;
    const uint8_t b = uint8_t(c | shifted);
    return uint16_t(b * 0x101);
}

void acrtc_set_colours(Gd& g, uint16_t mode, uint16_t colour, uint16_t background) {
    AcrtcData& a = acrtc_data(g);
    if (a.colours_cached && a.cached_mode == mode && a.cached_colour == colour && a.cached_background == background)
        return;
    a.cached_mode = mode;
    a.cached_colour = colour;
    a.cached_background = background;
    a.colours_cached = 1;
    const uint16_t bpp = acrtc_bits_per_pixel(g);
    a.colour0_word = acrtc_replicate(background, bpp);
    a.colour1_word = mode == 1 ? a.colour0_word : acrtc_replicate(colour, bpp);
    a.operation = uint8_t(logic_of(mode) | a.area_check);
    send_colour_words(g);
}

void acrtc_reload_colours(Gd& g) { send_colour_words(g); }

void acrtc_set_colour_mode(Gd& g, uint8_t colour_mode) {
    AcrtcData& a = acrtc_data(g);
    a.operation = uint8_t((a.operation & ~kColourModeMask) | (colour_mode & kColourModeMask));
    a.colours_cached = 0;
}

}  // namespace gd
