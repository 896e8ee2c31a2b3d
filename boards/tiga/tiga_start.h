#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/regs.h"

namespace gd {

// The start of TIGA: the link opened, the graphics manager, EXTPRIMS.RLM and ZU_VUD20.RLM loaded and the
// configuration checked. 0, or the (positive) error that stopped it, reported on standard output; the link
// is then closed again. Nothing when TIGA is started already.
uint16_t tiga_start(Gd& g);
// The shut-down: the board's list slots freed, the video mode found at the start back, the link closed.
void tiga_stop(Gd& g);
bool tiga_started(Gd& g);
// The configuration record read from the board into the back-end's buffer.
void tiga_read_config(Gd& g);

// The back-end contract's hooks.
void board_install_hook_tiga(Gd& g);
void board_deinstall_hook_tiga(Gd& g);
uint16_t board_open_hook_tiga(Gd& g);
uint16_t board_close_hook_tiga(Gd& g);
uint16_t board_init_tiga(Gd& g);
// The board module's set-up with the screen's values: the module's version (6 is the one this driver needs).
uint16_t tiga_module_setup(Gd& g);
// API code 0 in this driver: the shared activation with the font-name buffer emptied before the
// configuration is read (which looks up TIGAFONT in place of FONT).
void gd_open_tiga(Gd& g, pc::Regs& r);
// Escape 29 in this driver: the shared screen reset with the module set-up after the clear.
void gd_reset_screen_tiga(Gd& g, pc::Regs& r);

}  // namespace gd
