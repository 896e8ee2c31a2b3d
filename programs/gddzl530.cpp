// gddzl530: the display-list driver for the zantLINEA 530 (HD63484, 1280 x 1024, 16 colours, 8- or 16-bit bus).
#include "boards/acrtc/acrtc_boards.h"
#include "driver/core/description_rows.h"
#include "programs/drivers.h"

namespace programs {

// Constant-initialised: a misspelt description row stops the build, not every program at its start.
constinit const gd::DriverVariant kGddzl530 = gd::acrtc_driver(
    {"GDDZL530", "GDDZL530.EXE", " zant zantLINEA-530     1280 * 1024 * 4 ", nullptr, 9, gd::description_row("gddzl530"), 0xFFFF, nullptr,
     nullptr},
    gd::kZl530Board);

}  // namespace programs
