#pragma once
#include <cstdint>

#include "driver/acrtc/acrtc_board.h"
#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"

namespace gd::artist10 {

// The ARTIST-10 board layer: the board's control latches at port base + 3, + 4 and + 6, its 6-bit RAMDAC at
// base + 9 (index), + 11 (data) and + 13 (pixel mask), and the palette shadow that API code 33 reads.

#pragma pack(push, 1)
// The board layer's data: RamdacPorts (index, data, pixel mask, spare), derived at each set-up, and
// PaletteShadow, each entry's red, green and blue as the RAMDAC got them, for reading back.
struct Artist10Data {
    uint16_t ramdac_ports[4];
    uint8_t palette_shadow[256][3];
};
#pragma pack(pop)

// API code 2, behind the screen layout: the port words from the port base (parameter 1500), the pixel depth
// from the colour mask (0xFF: 8 bits, else 4) unless the board is taken over as found, the register load,
// origin, colours, clip window, pattern pointers, RAMDAC and the solid pattern; the area check off. AX = 0.
uint16_t board_setup(Gd& g);
// 7 to base + 6, then 7, 6, 0 to base + 3, each followed by a pause; returns the byte base + 4 reads.
uint8_t board_control_reset(Gd& g);
// The board and the register image (CCR depth, OMR, memory width) switched to 8 or 4 bits per pixel.
void board_mode_8bpp(Gd& g);
void board_mode_4bpp(Gd& g);
// RamdacPorts from the port base; the colour mask to the pixel-mask port.
void ramdac_setup(Gd& g);
// One entry in DAC units (0..63): index, then red, green and blue with a short pause between them; each
// component also goes into the palette shadow.
void ramdac_set_entry(Gd& g, uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
// API code 32: BL = index (not limited by the colour mask), CL, CH, DL = red, green, blue 0..255, written
// as 0..63.
void gd_set_palette_entry(Gd& g, uint16_t index, uint8_t red, uint8_t green, uint8_t blue);
// API code 33: entry BX AND colour mask from the shadow, each component times 4, to ES:SI.
void gd_get_palette_entry(Gd& g, uint16_t index, pc::FarPtr rgb);

// The board's bus: control latches and RAMDAC ports as offsets from the port base.
constexpr uint16_t kLatchControl = 3, kLatchMode = 4, kLatchReset = 6;
constexpr uint16_t kRamdacIndex = 9, kRamdacData = 11, kRamdacMask = 13;
// Loop turns of the pause behind each latch write: the board's logic settles.
constexpr uint16_t kLatchPauseTurns = 255;

extern const AcrtcBoardOps kOps;

}  // namespace gd::artist10
