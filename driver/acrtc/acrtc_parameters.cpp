#include "driver/acrtc/acrtc_parameters.h"

#include "driver/acrtc/acrtc_commands.h"
#include "driver/acrtc/acrtc_data.h"
#include "driver/acrtc/acrtc_lists.h"
#include "driver/acrtc/acrtc_waits.h"

namespace gd {

using namespace acrtc;

namespace {
uint16_t neg(int32_t v) { return uint16_t(-v); }

void set_area(Gd& g, uint16_t x_min, uint16_t y_min, uint16_t x_max, uint16_t y_max) {
    acrtc_write_parameter(g, kAreaXMin, x_min);
    acrtc_write_parameter(g, kAreaYMin, y_min);
    acrtc_write_parameter(g, kAreaXMax, x_max);
    acrtc_write_parameter(g, kAreaYMax, y_max);
}

void set_rwp(Gd& g, uint16_t high, uint16_t low) {
    CommandList<4>& l = acrtc_data(g).lists.rwp;
    l.words[1] = high;
    l.words[3] = low;
    acrtc_send_list(g, GD_ACRTC_LIST(rwp));
}
}  // namespace

void acrtc_set_clip_window(Gd& g) {
    const WindowState& w = g.d.win;
    set_area(g, uint16_t(w.clip_x1 + w.origin_x), neg(w.clip_y2 + w.origin_y), uint16_t(w.clip_x2 + w.origin_x),
             neg(w.clip_y1 + w.origin_y));
}

void acrtc_set_clip_screen(Gd& g) { set_area(g, 0, neg(g.d.desc.ymax), g.d.desc.xmax, 0); }

void acrtc_set_pattern_pointers(Gd& g) {
    const FontHeader& f = g.d.font;
    acrtc_write_parameter(g, kPatternPointer, 0);
    acrtc_write_parameter(g, kPatternStart, 0);
    acrtc_write_parameter(g, kPatternEnd, uint16_t((f.height * 256u + f.width) * 16u));
}

void acrtc_reset_pattern_pointers(Gd& g) {
    acrtc_send_list(g, GD_ACRTC_LIST(pattern_pointer_reset));
    acrtc_send_list(g, GD_ACRTC_LIST(pattern_start_reset));
    acrtc_send_list(g, GD_ACRTC_LIST(pattern_end_reset));
}

void acrtc_home_rwp(Gd& g) {
    const AcrtcData& a = acrtc_data(g);
    set_rwp(g, a.rwp_home_high, a.rwp_home_low);
}

void acrtc_point_rwp(Gd& g) {
    const WorkPoints& p = g.d.work;
    acrtc_send_command(g, {kAmove, uint16_t(p.x1), neg(p.y1)});
    acrtc_send_list(g, GD_ACRTC_LIST(drawing_pointer_high_read));
    const uint16_t high = acrtc_read_word(g);
    acrtc_send_list(g, GD_ACRTC_LIST(drawing_pointer_low_read));
    const uint16_t low = acrtc_read_word(g);
    set_rwp(g, high, low);
    acrtc_data(g).drawing_pointer_low = low;
}

}  // namespace gd
