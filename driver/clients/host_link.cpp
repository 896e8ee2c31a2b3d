#include "driver/clients/host_link.h"

#include <cmath>

#include "driver/core/handlers.h"

namespace gd {

namespace {
constexpr uint16_t kParamAbort = 1, kParamSelect = 2, kParamMove = 3, kParamFourth = 9, kParamTakeOver = 8,
                   kParamXRange = 6, kParamYRange = 7, kParamThirty = 30;

uint16_t host_param(Gd& g, uint16_t n) { return host_call(g, {kHostGetParam, n, 0, 0}).ax; }

// Window 0 as it stands: the current copy while it is current, else its stored record.
const WindowState& window0(Gd& g) { return g.d.current_window == 0 ? g.d.win : g.d.win0; }

// The drawing area in host units, from the drawing-area panel of the layout current now.
void area_in_host_units(Gd& g) {
    HostLink& h = g.d.host;
    const PanelRecord& area = g.d.panels[kDrawingAreaPanel - 1];
    h.area_x1 = round_to_word(area.ix1 * h.units_per_pixel_x);
    h.area_y1 = round_to_word(area.iy1 * h.units_per_pixel_y);
    h.area_x2 = round_to_word(area.ix2 * h.units_per_pixel_x);
    h.area_y2 = round_to_word(area.iy2 * h.units_per_pixel_y);
    // Without a factor (a host range or a screen extent of 0) the area has no size in host units either,
    // so that every factor derived from it is 0 too.
    h.area_width = h.units_per_pixel_x == 0 ? 0 : int16_t(uint16_t(h.area_x2 - h.area_x1 + 1));
    h.area_height = h.units_per_pixel_y == 0 ? 0 : int16_t(uint16_t(h.area_y2 - h.area_y1 + 1));
}

void area_pixel_scale(Gd& g) {
    HostLink& h = g.d.host;
    h.units_per_area_pixel_x = scale_ratio(h.area_width, window0(g).clip_x2);
    h.units_per_area_pixel_y = scale_ratio(h.area_height, window0(g).clip_y2);
}
}  // namespace

double scale_ratio(double num, double den) { return den == 0 ? 0.0 : num / den; }

int16_t round_to_word(double v) {
    if (!std::isfinite(v)) return 0;
    const double r = std::nearbyint(v);  // the x87's rounding: to nearest, ties to even
    if (r <= -32768.0) return -32768;
    if (r >= 32767.0) return 32767;
    return int16_t(r);
}

HostRegs host_call(Gd& g, HostRegs in) {
    const HostLink& h = g.d.host;
    if (!h.registered) return in;
    // The callback runs on the stack of the far-entry call, with DS = the driver's data; the driver's BP,
    // DS, ES, SI and DI are its own again afterwards.
    pc::Regs r = g.call_regs(in.ax);
    r.bx = in.bx;
    r.cx = in.cx;
    r.dx = in.dx;
    g.m.far_call(pc::FarPtr{h.callback_seg, h.callback_off}, r);
    return HostRegs{r.ax, r.bx, r.cx, r.dx};
}

// API code 71: ES:SI = Quarn's callback. It is asked for its event codes and the extents of its pointer
// coordinates, and the scale factors are computed from the layout current now.
void gd_set_host_callback(Gd& g, pc::Regs& r) {
    HostLink& h = g.d.host;
    h.callback_off = r.si;
    h.callback_seg = r.es;
    h.registered = 1;
    h.event_abort = host_param(g, kParamAbort);
    h.event_select = host_param(g, kParamSelect);
    h.event_move = host_param(g, kParamMove);
    h.event_fourth = host_param(g, kParamFourth);
    host_call(g, {kHostSetParam, kParamTakeOver, 0xFFFF, 0});
    h.x_range = host_param(g, kParamXRange);
    h.y_range = host_param(g, kParamYRange);
    h.units_per_pixel_x = scale_ratio(h.x_range, g.d.desc.xmax);
    h.units_per_pixel_y = scale_ratio(h.y_range, g.d.desc.ymax);
    area_in_host_units(g);
    host_param(g, kParamThirty);  // asked as Quarn expects; the answer is not needed
    area_pixel_scale(g);
    h.units_per_list_x = scale_ratio(h.area_width, g.d.p.plane_width);
    h.units_per_list_y = scale_ratio(h.area_height, g.d.p.plane_height);
    g.d.p.icon_hover = 0;
}

void drag_scale_set(Gd& g, int16_t wx, int16_t wy) {
    HostLink& h = g.d.host;
    h.units_per_area_pixel_x = scale_ratio(h.area_width, wx);
    h.units_per_area_pixel_y = scale_ratio(h.area_height, wy);
}

HostPoint drag_scale_reset(Gd& g, int16_t x, int16_t y) {
    area_pixel_scale(g);
    const HostLink& h = g.d.host;
    return HostPoint{round_to_word(x * h.units_per_area_pixel_x), round_to_word(y * h.units_per_area_pixel_y)};
}

}  // namespace gd
