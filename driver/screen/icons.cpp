#include "driver/screen/icons.h"

namespace gd {

void icon_states_clear(Gd& g) {
    DriverData& d = g.d;
    for (IconRecord& icon : d.buffers.icon_records) icon.shown = 0;
    d.icon_count = 0;
    d.p.icon_bar_columns = 0;
    d.p.icon_bar_rows = 0;
    d.p.icon_bars_on = 0;
    d.p.icon_hover = 0;
    d.p.icon_width = 32;
    d.p.icon_height = 32;
}

}  // namespace gd
