#pragma once
#include "driver/core/gd.h"
#include "pc/core/regs.h"

namespace gd {

// API codes 74 (save: BX, CX to DX, SI; AX = handle 1..14 or 0xFFFF), 75 (release BX; 0xFFFE for a
// handle that no area holds) and 76 (restore BX; AX = 0). The steps themselves (area_save, area_restore,
// area_release, areas_in_use) are declared with the layout's steps.
void gd_area_save(Gd& g, pc::Regs& r);
void gd_area_release(Gd& g, pc::Regs& r);
void gd_area_restore(Gd& g, pc::Regs& r);

// The area of a handle put back; false only when its storage could not be read back, and then nothing
// was drawn and the area stays saved. A handle that no area holds puts nothing back and answers true.
bool area_put_back(Gd& g, uint16_t handle);

// The save-area routines of the XMS and file storage: AX = handle, DI = the descriptor; carry clear = done.
void area_restore_xms(Gd& g, pc::Regs& r);
void area_release_xms(Gd& g, pc::Regs& r);
void area_restore_file(Gd& g, pc::Regs& r);
void area_release_file(Gd& g, pc::Regs& r);

}  // namespace gd
