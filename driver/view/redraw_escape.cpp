#include "driver/core/handlers.h"
#include "driver/display_list/display_list_later.h"
#include "driver/screen/cursor.h"

namespace gd {

// Escape 4: the view drawn again from the list over what the window shows, without clearing it. With the
// list off the escape returns at once, AX as passed.
void gd_esc_draw(Gd& g, pc::Regs& r) {
    if (g.d.p.list_on == 0) return;
    cursor_hide(g);
    dl_regenerate(g);
    r.ax = 0xFFFF;
}

}  // namespace gd
