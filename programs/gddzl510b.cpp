// gddzl510b: the display-list driver for the zantLINEA 510, the second build (behaves as gddzl510).
#include "boards/acrtc/acrtc_boards.h"
#include "driver/core/description_rows.h"
#include "programs/drivers.h"

namespace programs {

// Constant-initialised: a misspelt description row stops the build, not every program at its start.
constinit const gd::DriverVariant kGddzl510b = gd::acrtc_driver(
    {"GDDZL51B", "GDDZL51B.EXE", " zant Zantlinea 510      1024 * 768 * 4 ", nullptr, 9, gd::description_row("gddzl510b"), 0xFFFF, nullptr,
     nullptr},
    gd::kZl510bBoard);

}  // namespace programs
