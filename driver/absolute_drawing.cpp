#include "driver/absolute_drawing.h"

#include "driver/variant.h"

namespace gd {

namespace {
constexpr uint16_t kSolid = 0;

void set_points(Gd& g, ScreenRect r) {
    WorkPoints& w = g.d.work;
    w.x1 = r.x1;
    w.y1 = r.y1;
    w.x2 = r.x2;
    w.y2 = r.y2;
}
}  // namespace

void line_abs(Gd& g, ScreenRect r) {
    set_points(g, r);
    backend_ops(g).draw_styled_line(g, kSolid);
}

}  // namespace gd
