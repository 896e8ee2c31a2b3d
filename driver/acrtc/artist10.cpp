#include "driver/acrtc/artist10.h"

#include <algorithm>
#include <iterator>

#include "driver/acrtc/acrtc_backend.h"

namespace gd {

namespace {
// The display registers of 1024 x 768 at 4 bits per pixel, as variables 1505-1569: a register loaded
// from two variables takes the low byte of each.
constexpr uint16_t kRegisterImage[65] = {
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
};

void artist10_defaults(DriverData& d) {
    d.desc.xmax = 1023;
    d.desc.ymax = 767;
    d.desc.colour_mask = 0x000F;
    BoardParameterBlock& b = d.board;
    b.option_word = 0;
    b.bits_per_pixel = 4;
    const uint16_t styles[10] = {0xFFFF, 0xAAAA, 0x9999, 0xE7E7, 0xF99F, 0xF999, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    std::copy(std::begin(styles), std::end(styles), b.line_styles);
    const uint16_t ports[5] = {0x3E0, 0x3E1, 0x3E1, 0x3E0, 0x3C6};
    std::copy(std::begin(ports), std::end(ports), b.ports);
    std::copy(std::begin(kRegisterImage), std::end(kRegisterImage), b.register_image);
    d.take_over = 0;
    d.drawing_start[0] = 0;       // 1580
    d.drawing_start[1] = 0x4000;  // 1581
    d.drawing_start[2] = 0;       // 1582
    d.drawing_start[3] = 0x4000;  // 1583
}
}  // namespace

const DriverVariant kGddart10{
    "GDDART10",
    "GDDART10.EXE",
    " ARTIST-10               1024*768*4 (8) ",
    "ARTIST-10  (16 & 256 Colors)",
    nullptr,
    9,
    &kAcrtcBackEnd,
    artist10_defaults,
};

}  // namespace gd
