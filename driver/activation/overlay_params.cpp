// API codes 104 and 105: the variable table read and written with window 1 current.
#include "driver/activation/param_table.h"
#include "driver/core/handlers.h"
#include "driver/screen/windows.h"

namespace gd {

namespace {
constexpr uint16_t kOverlayModeId = 1089;
}  // namespace

// API code 104: code 27 with window 1 current.
void gd_ovl_get_param(Gd& g, pc::Regs& r) {
    overlay_frame(g, [&] { gd_get_param(g, r); });
}

// API code 105: BX = 1089 only switches overlay mode on (also while inactive); any other id is code 30
// with window 1 current. An inactive driver only stores the value: nothing that writing an id may start
// runs on a board that is not set up.
void gd_ovl_set_param(Gd& g, pc::Regs& r) {
    if (r.bx == kOverlayModeId) {
        g.d.p.overlay_mode = 1;
        return;
    }
    overlay_frame(g, [&] {
        if (g.d.active == 1)
            gd_set_param(g, r);
        else if (!store_param(g, r.bx, r.cx))
            r.ax = 0;
    });
}

}  // namespace gd
