// gddpnt1p: the display-list driver for the SPEA Painter 1+ (HD63484 on a 16-bit bus, 1024 x 780, 16 colours).
#include "boards/acrtc/acrtc_boards.h"
#include "driver/core/description_rows.h"
#include "programs/drivers.h"

namespace programs {

// Constant-initialised: a misspelt description row stops the build, not every program at its start.
constinit const gd::DriverVariant kGddpnt1p = gd::acrtc_driver(
    {"GDDPNT1P", "GDDPNT1P.EXE", " SPEA PAINTER 1+             1024 * 780 ", nullptr, 9, gd::description_row("gddpnt1p"), 0xFFFF, nullptr,
     nullptr},
    gd::kPainter1pBoard);

}  // namespace programs
