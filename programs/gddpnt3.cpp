// gddpnt3: the display-list driver for the SPEA PAINTER-3 (HD63484 on a 16-bit bus, 1024 x 768, 16 or 256 colours).
#include "boards/acrtc/acrtc_boards.h"
#include "driver/core/description_rows.h"
#include "programs/drivers.h"

namespace programs {

// Constant-initialised: a misspelt description row stops the build, not every program at its start.
constinit const gd::DriverVariant kGddpnt3 = gd::acrtc_driver(
    {"GDDPNT3", "GDDPNT3.EXE", " SPEA PAINTER-3              1024 * 768 ", nullptr, 9, gd::description_row("gddpnt3"), 0xFFFF, nullptr,
     nullptr},
    gd::kPainter3Board);

}  // namespace programs
