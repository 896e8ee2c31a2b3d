#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "driver/core/variant.h"
#include "pc/core/far_ptr.h"

namespace gd {

// How the board puts the HD63484 on the bus.
enum class AcrtcBusWidth : uint8_t { byte_pairs, words };
// What holds the colours of the board's palette.
enum class PaletteHardware : uint8_t { ramdac_6bit, ramdac_8bit, latch_4bit };

// What a board layer does under the back-end's operations: the set-up that ends the board initialisation of
// API code 2, and the palette codes (API codes 32 and 33, also reached through the back-end's table).
struct AcrtcBoardOps {
    uint16_t (*board_setup)(Gd&);  // AX = 0 ready
    // BL = index; CL, CH, DL = red, green, blue 0..255.
    void (*set_palette_entry)(Gd&, uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
    // BX = index; red, green, blue 0..255 to ES:SI.
    void (*get_palette_entry)(Gd&, uint16_t index, pc::FarPtr rgb);
};

// A board under the HD63484 back-end: its board layer's routines and the board data of the driver. Boards
// that differ only in data are rows of this.
struct AcrtcBoardLayer : BoardLayer {
    AcrtcBusWidth bus;
    PaletteHardware palette;
    uint16_t bits_per_pixel;      // 4 or 8 at load
    uint16_t option_word;         // BoardOptionWord, parameter 1570
    uint16_t ports[5];            // BoardPorts, parameters 1500-1504
    uint16_t register_image[65];  // AcrtcRegisterImage, parameters 1505-1569
    uint16_t line_styles[10];     // LineStyleTable
    uint16_t drawing_start[4];    // parameters 1580-1583
    uint16_t preinit_hook;        // board_preinit_hook: a board hook run by the register loader before any
                                  // register is written; AX = 0 continue (0: none, continue)
    uint16_t presence_hook;       // board hook that tests for the board (0: none)
    uint16_t ramdac_ports[4];     // RamdacPorts at load: index, data, pixel mask, spare
    const AcrtcBoardOps* ops;
};

// The board layer of a variant of the HD63484 back-end.
const AcrtcBoardLayer& acrtc_board(const DriverVariant& v);

}  // namespace gd
