// gddatl003: the display-list driver for the ATLAS 003 (HD63484, 800 x 600, 16 colours).
#include "boards/acrtc/acrtc_boards.h"
#include "driver/core/description_rows.h"
#include "programs/drivers.h"

namespace programs {

// Constant-initialised: a misspelt description row stops the build, not every program at its start.
constinit const gd::DriverVariant kGddatl003 = gd::acrtc_driver(
    {"GDDATL03", "GDDATL03.EXE", " Videograph ATLAS 003     800 * 600 * 4 ", nullptr, 9, gd::description_row("gddatl003"), 0xFFFF, nullptr,
     nullptr},
    gd::kAtlas003Board);

}  // namespace programs
