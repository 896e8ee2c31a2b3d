#include "driver/screen/windows.h"

#include <algorithm>

#include "driver/core/word_arith.h"
#include "driver/core/write_modes.h"
#include "driver/drawing/clipping.h"
#include "driver/screen/later_steps.h"

namespace gd {

namespace {
constexpr uint16_t kWhite = 7, kColour0Substitute = 2;

// The fields that the layout gives both windows alike.
void set_look(WindowState& w, uint16_t unscaled, uint16_t substitute) {
    w.unscaled = unscaled;
    w.absolute_rows = unscaled;
    w.write_mode = kWriteReplace;
    w.colour = kWhite;
    w.colour0_substitute = substitute;
}
}  // namespace

void area_release_all(Gd& g) {
    g.d.overlay_saves = 0;  // the areas it counted go with the rest
    if (!areas_in_use(g)) return;
    for (uint16_t handle = 15; handle >= 1; --handle) area_release(g, handle);
}

void select_window(Gd& g, uint16_t window) {
    DriverData& d = g.d;
    (d.current_window == 1 ? d.win1 : d.win0) = d.win;
    d.current_window = window == 1 ? 1 : 0;
    d.win = d.current_window == 1 ? d.win1 : d.win0;
    set_clip_window(g, d.win.clip_x1, d.win.clip_y1, d.win.clip_x2, d.win.clip_y2);
}

void set_clip_window(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    g.d.clip = make_clip_window(x1, y1, x2, y2);
}

WindowState& window_record(Gd& g, uint16_t window) {
    DriverData& d = g.d;
    if (window == d.current_window) return d.win;
    return window == 1 ? d.win1 : d.win0;
}

void window_defaults(Gd& g) {
    DriverData& d = g.d;
    if (d.current_window != 0) select_window(g, 0);  // window 1's copy goes home first
    WindowState& w = d.win;
    w.sub_x1 = w.sub_y1 = 0;
    d.p.subwindow_open = 0;
    if (d.p.full_screen_window != 0) {
        const int16_t xmax = clamp_s16(d.desc.xmax), ymax = clamp_s16(d.desc.ymax);
        w.origin_x = w.origin_y = 0;
        w.clip_x1 = w.clip_y1 = 0;
        w.clip_x2 = xmax;
        w.clip_y2 = ymax;
        w.rect_x1 = w.rect_y1 = 0;
        w.rect_x2 = xmax;
        w.rect_y2 = ymax;
        d.p.plane_width = uint16_t(xmax);
        d.p.plane_height = uint16_t(ymax);
        set_look(w, 1, 0);
    } else {
        const PanelRecord& area = d.panels[kDrawingAreaPanel - 1];
        w.origin_x = area.ix1;
        w.origin_y = area.iy1;
        w.clip_x1 = w.clip_y1 = 0;
        w.clip_x2 = clamp_s16(area.ix2 - area.ix1);
        w.clip_y2 = clamp_s16(area.iy2 - area.iy1);
        w.rect_x1 = area.ix1;
        w.rect_y1 = area.iy1;
        w.rect_x2 = area.ix2;
        w.rect_y2 = area.iy2;
        set_look(w, 0, kColour0Substitute);
    }
    d.win0 = w;
    set_clip_window(g, w.clip_x1, w.clip_y1, w.clip_x2, w.clip_y2);
    layout_window1(g);
}

void layout_window1(Gd& g) {
    DriverData& d = g.d;
    WindowState& w = window_record(g, 1);
    const int32_t width = 80 * int32_t(std::max<uint16_t>(d.font.width, 1));
    const int32_t height = 25 * (int32_t(std::max<uint16_t>(d.font.height, 1)) + 5);
    const int32_t xmax = d.desc.xmax, ymax = d.desc.ymax;
    const int16_t x = width > xmax ? 0 : clamp_s16((xmax - width) / 2);
    const int16_t y = height > ymax ? 0 : clamp_s16((ymax - height) / 2);
    w.origin_x = x;
    w.origin_y = y;
    w.clip_x1 = w.clip_y1 = 0;
    w.clip_x2 = clamp_s16(width);
    w.clip_y2 = clamp_s16(height);
    w.rect_x1 = w.sub_x1 = x;
    w.rect_y1 = w.sub_y1 = y;
    w.rect_x2 = w.sub_x2 = clamp_s16(x + width);
    w.rect_y2 = w.sub_y2 = clamp_s16(y + height);
    set_look(w, 1, 0);
    d.p.window1_origin_x = uint16_t(x);
    d.p.window1_origin_y = uint16_t(y);
}

}  // namespace gd
