// gddatl007i: the display-list driver for the ATLAS 007i (HD63484 on a 16-bit bus, 1024 x 768, 16 colours).
#include "boards/acrtc/acrtc_boards.h"
#include "driver/core/description_rows.h"
#include "programs/drivers.h"

namespace programs {

// Constant-initialised: a misspelt description row stops the build, not every program at its start.
constinit const gd::DriverVariant kGddatl007i = gd::acrtc_driver(
    {"GDDAT07I", "GDDAT07I.EXE", " Videograph ATLAS 007i   1024 * 768 * 4 ", nullptr, 9, gd::description_row("gddatl007i"), 0xFFFF, nullptr,
     nullptr},
    gd::kAtlas007iBoard);

}  // namespace programs
