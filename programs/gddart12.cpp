// gddart12: the display-list driver for the ARTIST-12 (HD63484, 1280 x 1024, 16 colours, layout A or B).
#include "boards/acrtc/acrtc_boards.h"
#include "driver/core/description_rows.h"
#include "programs/drivers.h"

namespace programs {

// Constant-initialised: a misspelt description row stops the build, not every program at its start.
constinit const gd::DriverVariant kGddart12 = gd::acrtc_driver(
    {"GDDART12", "GDDART12.EXE", " Control Systems ARTIST-12  1280*1024*4 ", nullptr, 9, gd::description_row("gddart12"), 0xFFFF, nullptr,
     nullptr},
    gd::kArtist12Board);

}  // namespace programs
