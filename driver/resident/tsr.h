#pragma once
#include "driver/core/variant.h"
#include "pc/core/machine.h"

namespace gd {

// Program entry of every driver: install as a resident program on int 79h, or remove a resident copy
// of any driver of the family. `owner` owns the routines this copy binds.
void tsr_startup(pc::Machine& m, pc::Regs& r, const DriverVariant& v, pc::OwnerId owner);

// Binds the far entry and the int 79h handler of the copy whose code segment is cs.
void bind_driver_routines(pc::Machine& m, uint16_t cs, const DriverVariant& v, pc::OwnerId owner);

// The driver's data segment when its code segment is cs: right behind the code.
uint16_t data_segment_of(uint16_t cs, const DriverVariant& v);

}  // namespace gd
