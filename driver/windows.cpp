#include "driver/windows.h"

namespace gd {

void select_window(Gd& g, uint16_t window) {
    DriverData& d = g.d;
    (d.current_window == 1 ? d.win1 : d.win0) = d.win;
    d.current_window = window == 1 ? 1 : 0;
    d.win = d.current_window == 1 ? d.win1 : d.win0;
}

}  // namespace gd
