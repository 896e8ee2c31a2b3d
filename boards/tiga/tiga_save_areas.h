#pragma once
#include "driver/core/gd.h"
#include "pc/core/regs.h"

namespace gd {

// Screen save areas in board memory, tried before XMS and a file: the rectangle copied into a block of
// its own on the board, the block shrunk to what the copy used, its board address in the descriptor.
// AX = handle, DI = the descriptor; carry clear = done.
void tiga_area_save(Gd& g, pc::Regs& r);     // the area-save hook; carry set: the shared storages go on
void tiga_area_restore(Gd& g, pc::Regs& r);  // the descriptor's restore routine
void tiga_area_free(Gd& g, pc::Regs& r);     // the descriptor's release routine

}  // namespace gd
