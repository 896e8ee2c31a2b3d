// gddart10: the display-list driver for the ARTIST-10 board (HD63484, 1024 x 768, 4 or 8 bits).
#include "driver/acrtc/artist10.h"
#include "programs/drivers.h"

namespace programs {

const gd::DriverVariant kGddart10{
    "GDDART10",
    "GDDART10.EXE",
    " ARTIST-10               1024*768*4 (8) ",
    nullptr,
    9,
    {"ARTIST-10  (16 & 256 Colors)", 1023, 767, 0x000F, 2, "Displaylist"},
    0xFFFF,
    &gd::kAcrtcBackEnd,
    &gd::kArtist10Board,
};

}  // namespace programs
