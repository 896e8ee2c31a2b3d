#include "driver/core/handlers.h"

namespace gd {

void gd_nop(Gd&, pc::Regs&) {}

void gd_minus_one(Gd&, pc::Regs& r) { r.ax = 0xFFFF; }

void gd_spare_flag_set(Gd& g, pc::Regs&) { g.d.spare_flag = 1; }

void gd_spare_flag_clear(Gd& g, pc::Regs&) { g.d.spare_flag = 0; }

}  // namespace gd
