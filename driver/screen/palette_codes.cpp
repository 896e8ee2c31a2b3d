#include "driver/core/handlers.h"
#include "driver/core/variant.h"

namespace gd {

// API codes 32 and 33 reach the board's palette hardware through the back-end, which the default palette
// and the PCX writer use as well.
void gd_set_palette_entry(Gd& g, pc::Regs& r) {
    backend_ops(g).gd_set_palette_entry(g, r.bx, r.cl(), r.ch(), r.dl());
}

void gd_get_palette_entry(Gd& g, pc::Regs& r) { backend_ops(g).gd_get_palette_entry(g, r.bx, pc::FarPtr{r.es, r.si}); }

}  // namespace gd
