#include "driver/view/view_arith.h"

#include <algorithm>

#include "driver/clients/host_link.h"
#include "driver/core/word_arith.h"

namespace gd {

namespace {
constexpr uint16_t kWidestShift = 15;

const WindowState& window0(const Gd& g) { return g.d.current_window == 0 ? g.d.win : g.d.win0; }

int16_t shl(int16_t v, uint16_t n) { return int16_t(shl16(uint16_t(v), n)); }

// One axis of view_clamp: (extent >> k) + c >= extent moves c to extent - (extent >> k).
int16_t clamp_axis(int16_t c, int16_t extent, uint16_t k) {
    const int32_t view = sar16(extent, k);
    return view + c >= extent ? int16_t(extent - view) : c;
}
}  // namespace

ViewGeometry view_geometry(const Gd& g) {
    const WindowState& w0 = window0(g);
    ViewGeometry v{};
    v.w = w0.clip_x2;
    v.h = w0.clip_y2;
    v.dc = std::min<uint16_t>(g.d.p.zoom_range, kWidestShift);
    v.da = std::min<uint16_t>(g.d.view.current_shift, v.dc);
    v.k = uint16_t(v.dc - v.da);
    return v;
}

void view_guard(Gd& g) {
    ViewState& view = g.d.view;
    view.current_shift = view_geometry(g).da;
    view.pan_x = std::max<int16_t>(view.pan_x, 0);
    view.pan_y = std::max<int16_t>(view.pan_y, 0);
}

bool view_at_zoom_all(const Gd& g) { return g.d.view.current_shift >= view_geometry(g).dc; }

void view_clamp(const Gd& g, ViewCorner& c) {
    const ViewGeometry v = view_geometry(g);
    c.x = clamp_axis(c.x, v.w, v.k);
    c.y = clamp_axis(c.y, v.h, v.k);
}

void view_apply(Gd& g, ViewCorner c) {
    view_clamp(g, c);
    const uint16_t k = view_geometry(g).k;
    ViewState& view = g.d.view;
    view.pan_x = shl(c.x, k);
    if (view.pan_x < 0) view.pan_x = c.x = 0;
    view.pan_y = shl(c.y, k);
    if (view.pan_y < 0) view.pan_y = c.y = 0;
    const HostLink& h = g.d.host;
    view.ref_x = round_to_word(c.x * h.units_per_area_pixel_x);
    view.ref_y = round_to_word(c.y * h.units_per_area_pixel_y);
}

ViewCorner view_centre_at(const Gd& g, int16_t px, int16_t py) {
    const ViewGeometry v = view_geometry(g);
    const ViewState& view = g.d.view;
    auto axis = [&](int16_t p, int16_t extent, int16_t pan) {
        return sar16(int16_t(uint16_t(p - sar16(extent, 1) + pan)), v.k);
    };
    return ViewCorner{axis(px, v.w, view.pan_x), axis(py, v.h, view.pan_y)};
}

uint16_t named_window_level(int16_t e, int16_t a, uint16_t dc) {
    uint16_t level = dc;
    for (;;) {
        if (e > a) {
            ++level;
            break;
        }
        if (level == 0) break;
        a = sar16(a, 1);
        if (--level == 0) break;
    }
    return std::min(level, dc);
}

uint16_t band_window_level(int16_t e, int16_t a, uint16_t dc) {
    uint16_t level = uint16_t(dc + 1);
    while (e < a) {
        a = sar16(a, 1);
        if (--level == 0) break;
    }
    if (level == dc && dc > 0) level = uint16_t(dc - 1);
    return level;
}

int16_t centring_margin(int16_t view, int16_t e, int16_t corner) {
    const int16_t m = int16_t(uint16_t(view - e) >> 1);
    return m <= corner ? m : 0;
}

void pointer_to_view_host(const Gd& g, int16_t& x, int16_t& y) {
    const uint16_t k = view_geometry(g).k;
    const int16_t ah = g.d.host.area_height;
    x = int16_t(sar16(x, k) + g.d.view.ref_x);
    y = int16_t(sar16(y, k) + (ah - sar16(ah, k)) - g.d.view.ref_y);
}

}  // namespace gd
