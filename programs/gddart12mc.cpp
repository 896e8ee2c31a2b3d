// gddart12mc: the display-list driver for the ARTIST 12-MC (HD63484, 1280 x 1024, 16 colours).
#include "boards/acrtc/acrtc_boards.h"
#include "driver/core/description_rows.h"
#include "programs/drivers.h"

namespace programs {

// Constant-initialised: a misspelt description row stops the build, not every program at its start.
constinit const gd::DriverVariant kGddart12mc = gd::acrtc_driver(
    {"GDDA12MC", "GDDA12MC.EXE", " ARTIST 12-MC           1280 * 1024 * 8 ", nullptr, 9, gd::description_row("gddart12mc"), 0xFFFF, nullptr,
     nullptr},
    gd::kArtist12mcBoard);

}  // namespace programs
