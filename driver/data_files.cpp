#include "driver/data_files.h"

namespace gd {

// The readers and the writer come with the menu and configuration files; until then the built-in menus and
// configuration stay.
void drvmenu_read(Gd&) {}
void drvcfg_read(Gd&) {}
void drvcfg_write(Gd&) {}

}  // namespace gd
