// gddzl510: the display-list driver for the zantLINEA 510 (HD63484, 1024 x 768, 16 colours, 6-bit DAC).
#include "boards/acrtc/acrtc_boards.h"
#include "driver/core/description_rows.h"
#include "programs/drivers.h"

namespace programs {

// Constant-initialised: a misspelt description row stops the build, not every program at its start.
constinit const gd::DriverVariant kGddzl510 = gd::acrtc_driver(
    {"GDDZL510", "GDDZL510.EXE", " zant Zantlinea 510      1024 * 768 * 4 ", nullptr, 9, gd::description_row("gddzl510"), 0xFFFF, nullptr,
     nullptr},
    gd::kZl510Board);

}  // namespace programs
