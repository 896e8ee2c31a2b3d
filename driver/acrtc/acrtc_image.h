#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace gd {

// AcrtcRegisterImage as variables 1505-1569 hold it: a register loaded from two variables takes the low
// byte of each.
using AcrtcImage = std::array<uint16_t, 65>;

// The ARTIST-10's display registers at load: 1024 x 768 (its set-up chooses the depth).
inline constexpr AcrtcImage kArtist10Image{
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

// Another board's image: the ARTIST-10's with the variables (id, value) in which the board differs.
constexpr AcrtcImage acrtc_image_differing(std::initializer_list<std::pair<uint16_t, uint16_t>> changes) {
    AcrtcImage image = kArtist10Image;
    for (const auto& [id, value] : changes) image.at(size_t(id - 1505)) = value;
    return image;
}

// The line styles every HD63484 board has, styles 0..9.
inline constexpr std::array<uint16_t, 10> kAcrtcLineStyles{0xFFFF, 0xAAAA, 0x9999, 0xE7E7, 0xF99F,
                                                          0xF999, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
// Parameters 1580-1583 at load: origin and read/write-pointer home.
inline constexpr std::array<uint16_t, 4> kAcrtcDrawingStart{0, 0x4000, 0, 0x4000};

}  // namespace gd
