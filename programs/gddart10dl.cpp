// gddart10dl: the display-list driver for the ARTIST-10 at 8 bits per pixel with its 8-bit RAMDAC (HD63484, 1024 x 768).
#include "boards/acrtc/acrtc_boards.h"
#include "driver/core/description_rows.h"
#include "programs/drivers.h"

namespace programs {

// Constant-initialised: a misspelt description row stops the build, not every program at its start.
constinit const gd::DriverVariant kGddart10dl = gd::acrtc_driver(
    {"GDDA10DL", "GDDA10DL.EXE", " ARTIST-10               1024 * 768 * 8 ", nullptr, 9, gd::description_row("gddart10dl"), 0xFFFF, nullptr,
     nullptr},
    gd::kArtist10dlBoard);

}  // namespace programs
