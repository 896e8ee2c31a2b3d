#include "pc/hw/acrtc_figures.h"

namespace pc {

void CirclePath::make_octant(int32_t r) {
    octant_x_.clear();
    for (int32_t x = r, y = 0, d = 1 - r; y <= x;) {
        octant_x_.push_back(x);
        ++y;
        if (d < 0) {
            d += 2 * y + 1;
        } else {
            --x;
            d += 2 * (y - x) + 1;
        }
    }
}

}  // namespace pc
