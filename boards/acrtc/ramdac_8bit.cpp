#include "boards/acrtc/ramdac_8bit.h"

#include "driver/acrtc/acrtc_bus.h"
#include "driver/acrtc/acrtc_data.h"

namespace gd {

namespace {
// Between two accesses of the RAMDAC's data port: one jump, the DAC's recovery time.
void dac_pause(Gd& g) { acrtc_board_pause(g, 1); }
}  // namespace

RamdacPorts& ramdac_ports(Gd& g) { return acrtc_board_data<RamdacPorts>(g); }

void ramdac_control_setup(Gd& g) {
    const RamdacPorts& p = ramdac_ports(g);
    const uint8_t values[4] = {uint8_t(g.d.desc.colour_mask), 0, 0x40, 0};
    for (uint8_t i = 0; i < 4; ++i) {
        g.out(p.index, uint8_t(4 + i));
        g.out(p.control, values[i]);
    }
}

void gd_set_palette_entry_8bit(Gd& g, uint16_t index, uint8_t red, uint8_t green, uint8_t blue) {
    const RamdacPorts& p = ramdac_ports(g);
    g.out(p.index, uint8_t(index));
    const uint8_t rgb[3] = {red, green, blue};
    for (int i = 0; i < 3; ++i) {
        if (i) dac_pause(g);
        g.out(p.data, rgb[i]);
    }
}

void gd_get_palette_entry_8bit(Gd& g, uint16_t index, pc::FarPtr rgb) {
    const RamdacPorts& p = ramdac_ports(g);
    g.out(p.index, uint8_t(index));
    for (uint16_t i = 0; i < 3; ++i) g.mem().write8(rgb + i, g.in(p.data));
}

}  // namespace gd
