#include "driver/display_list/display_list_later.h"

namespace gd {

// Filled in by erase matching; until then no twin is ever found and the probe stays outstanding.
void dl_erase_match(Gd&) {}

}  // namespace gd
