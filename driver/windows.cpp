#include "driver/windows.h"

#include "driver/clipping.h"

namespace gd {

void select_window(Gd& g, uint16_t window) {
    DriverData& d = g.d;
    (d.current_window == 1 ? d.win1 : d.win0) = d.win;
    d.current_window = window == 1 ? 1 : 0;
    d.win = d.current_window == 1 ? d.win1 : d.win0;
}

void set_clip_window(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    g.d.clip = make_clip_window(x1, y1, x2, y2);
}

}  // namespace gd
