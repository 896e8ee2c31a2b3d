#include "driver/cursor.h"

namespace gd {

// The graphics cursor is drawn by API code 22; until a cursor is shown there is nothing to remove.
void cursor_hide(Gd&) {}

}  // namespace gd
