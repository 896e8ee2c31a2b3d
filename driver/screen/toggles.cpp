#include "driver/screen/toggles.h"

namespace gd {

// The marks come with the menus and their toggles; until then the menu lines keep the marks they hold.
void toggle_marks_refresh(Gd&) {}

}  // namespace gd
