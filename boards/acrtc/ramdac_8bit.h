#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"

namespace gd {

#pragma pack(push, 1)
// RamdacPorts of an 8-bit RAMDAC with four control registers: index, data, control and a spare word. Every
// board layer with such a RAMDAC keeps them first in its data block, where its palette routines find them.
struct RamdacPorts {
    uint16_t index, data, control, spare;
};
#pragma pack(pop)

RamdacPorts& ramdac_ports(Gd& g);

// Control registers 4 := colour mask (the read mask), 5 := 0, 6 := 0x40, 7 := 0, each as its number to the
// index port and its value to the control port.
void ramdac_control_setup(Gd& g);
// API code 32: BL = index (not limited), CL, CH, DL = red, green, blue as 8-bit components: the index to the
// index port, then red, green and blue to the data port with a short pause between them.
void gd_set_palette_entry_8bit(Gd& g, uint16_t index, uint8_t red, uint8_t green, uint8_t blue);
// API code 33: the low byte of BX to the index port, then three reads of the data port to ES:SI.
void gd_get_palette_entry_8bit(Gd& g, uint16_t index, pc::FarPtr rgb);

}  // namespace gd
