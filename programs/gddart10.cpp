// gddart10: the display-list driver for the ARTIST-10 board (HD63484, 1024 x 768, 4 or 8 bits).
#include "driver/acrtc/artist10.h"
#include "driver/core/description_rows.h"
#include "programs/drivers.h"

namespace programs {

// Constant-initialised: a misspelt description row stops the build, not every program at its start.
constinit const gd::DriverVariant kGddart10 = gd::acrtc_driver(
    {"GDDART10", "GDDART10.EXE", " ARTIST-10               1024*768*4 (8) ", nullptr, 9,
     gd::description_row("gddart10"), 0xFFFF, nullptr, nullptr},
    gd::kArtist10Board);

}  // namespace programs
