#include "driver/screen/later_steps.h"

namespace gd {

// Filled by the icon bars.
void icon_bar_layout(Gd&) {}

}  // namespace gd
