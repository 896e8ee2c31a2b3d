// gddart10: the display-list driver for the ARTIST-10 board (HD63484, 1024 x 768, 4 or 8 bits).
#include "driver/acrtc/artist10.h"
#include "driver/driver_image.h"
#include "programs/all_programs.h"

namespace programs {

void add_gddart10(pc::ProgramCatalog& catalog) {
    catalog.add(gd::kGddart10.identity, gd::driver_program_definition(gd::kGddart10));
}

}  // namespace programs
