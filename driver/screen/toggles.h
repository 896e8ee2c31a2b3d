#pragma once
#include "driver/core/gd.h"

namespace gd {

// Sets the mark character of every toggle's menu line from the toggle's state word.
void toggle_marks_refresh(Gd& g);

}  // namespace gd
