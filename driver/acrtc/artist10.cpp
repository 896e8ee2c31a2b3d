#include "driver/acrtc/artist10.h"

#include "driver/acrtc/artist10_board.h"

namespace gd {

const AcrtcBoardLayer kArtist10Board{
    {"ARTIST-10", RoutineSet{}},
    AcrtcBusWidth::byte_pairs,
    PaletteHardware::ramdac_6bit,
    4,  // bits per pixel at load
    0,  // option word
    {0x3E0, 0x3E1, 0x3E1, 0x3E0, 0x3C6},
    // The display registers of 1024 x 768 at 4 bits per pixel, as variables 1505-1569: a register loaded
    // from two variables takes the low byte of each.
    {
        0x51, 0x06, 0x06, 0x3F, 0x031A, 0x16, 0x04, 0, 0x02FF, 0,  // 1505-1514: 0x82-0x8E
        0x01, 0x0E, 0x01F4, 0x00B6,                                 // 1515-1518: 0x92-0x96
        0, 0, 0x0200, 0x00, 0x07, 0, 0, 0, 0x0200, 0x00, 0x0F,      // 1519-1529: 0xC0-0xCC
        0xFFFF, 0, 0, 0x0200, 0, 0, 0, 0, 0, 0x0200, 0x00, 0x0D,    // 1530-1541: 0xCE-0xDC
        0xFE00, 0, 0, 0, 0,                                         // 1542-1546: 0xDE, 0x98-0x9C
        0xF, 0x1, 0xF, 0x1,                                         // 1547-1550: the nibbles of 0x90
        0, 0, 0, 0, 0, 0, 0, 0,                                     // 1551-1558: programmed into nothing
        0,                                                          // 1559: 0xE8
        0, 0, 0,                                                    // 1560-1562: programmed into nothing
        0x0300, 0xC030, 0xC000,                                     // 1563-1565: CCR, OMR, DCR
        0, 0, 0, 0,                                                 // 1566-1569: 0xE0-0xE6
    },
    {0xFFFF, 0xAAAA, 0x9999, 0xE7E7, 0xF99F, 0xF999, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
    {0, 0x4000, 0, 0x4000},  // 1580-1583
    0,
    0,
    {0x210, 0x212, 0x214, 0x216},  // RamdacPorts until the first set-up derives them from the port base
    &artist10::kOps,
};

}  // namespace gd
