// gddgalse: the display-list driver for the SPEA GALLERY-S/E (HD63484 on a 16-bit bus, 1280 x 1024, 16 or 256 colours).
#include "boards/acrtc/acrtc_boards.h"
#include "driver/core/description_rows.h"
#include "programs/drivers.h"

namespace programs {

// Constant-initialised: a misspelt description row stops the build, not every program at its start.
constinit const gd::DriverVariant kGddgalse = gd::acrtc_driver(
    {"GDDGALSE", "GDDGALSE.EXE", " SPEA GALLERY-S/E           1280 * 1024 ", nullptr, 9, gd::description_row("gddgalse"), 0xFFFF, nullptr,
     nullptr},
    gd::kGalleryS_EBoard);

}  // namespace programs
