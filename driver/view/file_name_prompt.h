#pragma once
#include "driver/core/gd.h"

namespace gd {

// The hard-copy name (image.hardcopy_name, "PRTSC" at first) edited on status line -1 with keys from
// Quarn's callback: Enter or Esc ends, Backspace removes the last character, one of the allowed file-name
// characters is appended (up to 45), anything else is ignored. The edited name with ".PCX" behind it is
// left in the path buffer. Without a callback nothing is edited.
void prompt_file_name(Gd& g);

}  // namespace gd
