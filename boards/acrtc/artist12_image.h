#pragma once
#include <cstdint>

#include "driver/acrtc/acrtc_image.h"

namespace gd {

// The ARTIST-12 and the ARTIST 12-MC run the same 1280 x 1024 display: their register images differ from the
// ARTIST-10's in the same registers, and from each other's only in these.
struct Artist12Timing {
    uint16_t hsync_low;      // 1506: 0x82 low
    uint16_t display_start;  // 1507: 0x84 high
    uint16_t split_screens;  // 1512, 1514: 0x8C, 0x8E
    uint16_t other_widths;   // 1521, 1533, 1539: the memory widths of the upper, lower and window screens
};

constexpr AcrtcImage artist12_image(const Artist12Timing& t) {
    return acrtc_image_differing(
        {{1505, 0x35}, {1506, t.hsync_low}, {1507, t.display_start}, {1508, 0x01}, {1509, 0x0423}, {1510, 0x1D},
         {1511, 0x03}, {1512, t.split_screens}, {1513, 0x0400}, {1514, t.split_screens}, {1515, 0x42}, {1516, 0x04},
         {1517, 0x0011}, {1518, 0x0300}, {1521, t.other_widths}, {1523, 0}, {1527, 0x0400}, {1529, 0}, {1530, 0},
         {1533, t.other_widths}, {1539, t.other_widths}, {1541, 0}, {1542, 0x01EA}, {1543, 0x32}, {1544, 0x0A},
         {1545, 0x1D}, {1546, 0x041C}, {1559, 0xB800}, {1564, 0xC058}, {1566, 0x0226}, {1567, 0x0801},
         {1568, 0x6606}, {1569, 0x8000}});
}

}  // namespace gd
