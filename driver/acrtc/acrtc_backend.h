#pragma once
#include <cstdint>

#include "driver/variant.h"

namespace gd {

// How the board puts the HD63484 on the bus.
enum class AcrtcBusWidth : uint8_t { byte_pairs, words };
// What holds the colours of the board's palette.
enum class PaletteHardware : uint8_t { ramdac_6bit, ramdac_8bit, latch_4bit };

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
};

// The HD63484 back-end shared by the sixteen graphics-processor drivers.
extern const BackEnd kAcrtcBackEnd;

// The board layer of a variant of the HD63484 back-end.
const AcrtcBoardLayer& acrtc_board(const DriverVariant& v);

}  // namespace gd
