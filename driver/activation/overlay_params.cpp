#include "driver/activation/param_table.h"
#include "driver/core/handlers.h"
#include "driver/screen/windows.h"

namespace gd {

namespace {
// The frame of the overlay functions: overlay mode on, window 1 current for the length of the call.
template <class Stage>
void in_window1(Gd& g, Stage stage) {
    g.d.p.overlay_mode = 1;
    select_window(g, 1);
    stage();
    select_window(g, 0);
}
}  // namespace

// API code 104: code 27 with window 1 current.
void gd_ovl_get_param(Gd& g, pc::Regs& r) {
    in_window1(g, [&] { gd_get_param(g, r); });
}

// API code 105: BX = 1089 only switches overlay mode on (also while inactive); any other id is code 30
// with window 1 current.
void gd_ovl_set_param(Gd& g, pc::Regs& r) {
    if (r.bx == 1089) {
        g.d.p.overlay_mode = 1;
        return;
    }
    in_window1(g, [&] { gd_set_param(g, r); });
}

}  // namespace gd
