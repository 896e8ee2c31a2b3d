#include "driver/view/input_later.h"

namespace gd {

// Filled by the hard copies; until then no file is written.
void prompt_file_name(Gd&) {}
void pcx_write(Gd&, ScreenRect) {}

}  // namespace gd
