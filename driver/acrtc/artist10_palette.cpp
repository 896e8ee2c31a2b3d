#include "driver/acrtc/acrtc_bus.h"
#include "driver/acrtc/acrtc_data.h"
#include "driver/acrtc/artist10_board.h"

namespace gd::artist10 {

namespace {
// Between two writes to the RAMDAC's data port: one jump, the DAC's recovery time.
void dac_pause(Gd& g) { acrtc_board_pause(g, 1); }
}  // namespace

void ramdac_set_entry(Gd& g, uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    Artist10Data& a = acrtc_board_data<Artist10Data>(g);
    g.out(a.ramdac_ports[0], index);
    const uint8_t rgb[3] = {red, green, blue};
    for (int i = 0; i < 3; ++i) {
        if (i) dac_pause(g);
        g.out(a.ramdac_ports[1], rgb[i]);
        a.palette_shadow[index][i] = rgb[i];
    }
}

void gd_set_palette_entry(Gd& g, uint16_t index, uint8_t red, uint8_t green, uint8_t blue) {
    ramdac_set_entry(g, uint8_t(index), uint8_t(red >> 2), uint8_t(green >> 2), uint8_t(blue >> 2));
}

void gd_get_palette_entry(Gd& g, uint16_t index, pc::FarPtr rgb) {
    const uint8_t* entry = acrtc_board_data<Artist10Data>(g).palette_shadow[uint8_t(index & g.d.desc.colour_mask)];
    for (uint16_t i = 0; i < 3; ++i) g.mem().write8(rgb + i, uint8_t(entry[i] << 2));
}

}  // namespace gd::artist10
