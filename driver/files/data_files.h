#pragma once
#include "driver/core/gd.h"

namespace gd {

// The driver's menu and configuration data files beside the configuration file (names in
// DriverData::drvmenu_name and drvcfg_name, set by activation).

// Fills the two menu arrays and the prompt table from DRVMENU.BIN; the built-in menus stay where the file
// is missing or a section cannot be read.
void drvmenu_read(Gd& g);
// Fills the configuration image from DRVCFG.BIN (the built-in configuration stays where the file is missing
// or not headed 'E'), then sets the menus' toggle marks.
void drvcfg_read(Gd& g);
// Menu letter V: writes the configuration image to DRVCFG.BIN; the error sound when the file cannot be
// made or takes fewer than all its bytes. AX = 0xFFFF in every case.
void drvcfg_write(Gd& g);

}  // namespace gd
