// gddzl511: the display-list driver for the zantLINEA 511 (HD63484, 1024 x 768, 16 colours, 8- or 16-bit bus).
#include "boards/acrtc/acrtc_boards.h"
#include "driver/core/description_rows.h"
#include "programs/drivers.h"

namespace programs {

// Constant-initialised: a misspelt description row stops the build, not every program at its start.
constinit const gd::DriverVariant kGddzl511 = gd::acrtc_driver(
    {"GDDZL511", "GDDZL511.EXE", " zant zantLINEA-511      1024 * 768 * 4 ", nullptr, 9, gd::description_row("gddzl511"), 0xFFFF, nullptr,
     nullptr},
    gd::kZl511Board);

}  // namespace programs
