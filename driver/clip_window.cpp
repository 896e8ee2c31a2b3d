#include "driver/clip_window.h"

#include "driver/clipping.h"

namespace gd {

void set_clip_window(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2) { g.d.clip = make_clip_window(x1, y1, x2, y2); }

}  // namespace gd
