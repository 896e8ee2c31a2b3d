#include "driver/view/pointer_readers.h"

#include <algorithm>

#include "driver/clients/host_link.h"
#include "driver/core/backend_ops.h"
#include "driver/core/variant.h"
#include "driver/core/write_modes.h"
#include "driver/screen/cursor.h"
#include "driver/screen/field_table.h"
#include "driver/screen/icons.h"
#include "driver/screen/panels.h"
#include "driver/view/icon_input.h"

namespace gd {

namespace {
constexpr uint16_t kBitmapCursor = 0x10, kMenuCursor = 0x20;
constexpr uint16_t kBandColour = 7;

const PanelRecord& panel(const Gd& g, uint16_t id) { return g.d.panels[id - 1]; }

bool inside_inner(const PanelRecord& r, int16_t x, int16_t y) {
    return point_in_rect({r.ix1, r.iy1, r.ix2, r.iy2}, x, y);
}

// Columns and rows under the pointer: quotients kept to 8 bits; a cell or row size of 0 gives 0.
uint16_t quotient8(int32_t a, int32_t b) { return b == 0 ? 0 : uint8_t(a / b); }

// A host position in host units made pixels: the quotient by the factor, rounded half to even.
int16_t to_pixels(int32_t v, double units_per_pixel) { return round_to_word(scale_ratio(v, units_per_pixel)); }

void index_parameters(Gd& g, uint16_t id, int16_t x, int16_t y) {
    ParamWords& p = g.d.p;
    const int32_t cw = p.cell_width, ch = p.cell_height, rh = p.menu_row_height;
    // Away from the bars a highlight left on an icon is removed (the hover's own test of the panel).
    if (id != kIconRowPanel && id != kIconColumnPanel && icon_highlighted(g) != 0) icon_hover(g);
    if (id == 0) return;
    const PanelRecord& r = panel(g, id);
    switch (id) {
    case kTopBarPanel: p.pointer_top_bar_column = quotient8(x - r.ix1, cw); break;
    case kFieldBarPanel: field_at_pointer(g, x, y); break;
    case kIconRowPanel:
    case kIconColumnPanel: p.pointer_icon = icon_position(g, icon_at_point(g, x, y)); break;
    case kInfoBoxPanel:
        p.pointer_info_box_column = uint16_t(quotient8(x - r.ix1, cw) + 1);
        p.pointer_info_box_row = quotient8(y - r.iy1, ch);
        break;
    case kMenuColumnPanel: p.pointer_menu_row = uint16_t(quotient8(y - r.iy1, rh) + 1); break;
    case kUpperStatusPanel: p.pointer_upper_status_column = uint16_t(quotient8(x - r.ix1, cw) + 1); break;
    case kLowerStatusPanel: p.pointer_lower_status_column = uint16_t(quotient8(x - r.ix1, cw) + 1); break;
    case kPullDownPanel:
        if (g.d.pulldown_area != 0 && y >= r.iy1) p.pointer_pulldown_row = quotient8(y - r.iy1, rh);
        break;
    default: break;
    }
}

// The band of the hard-copy rectangle: an XOR outline in colour 7 from an ordered copy of its corners.
void band_draw(Gd& g, ScreenRect r) {
    backend_ops(g).acrtc_set_colours(g, kWriteXor, kBandColour, kBandColour);
    rect_abs(g, ScreenRect{std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::max(r.x1, r.x2), std::max(r.y1, r.y2)},
             false);
}

PointerSample area_pixels(Gd& g, PointerSample s) {
    if (!s.present) return s;
    host_to_area(g, s.x, s.y);
    InputState& in = g.d.input;
    in.host_x = s.x;
    in.host_y = int16_t(g.d.host.area_height - s.y);
    s.x = to_pixels(in.host_x, g.d.host.units_per_area_pixel_x);
    s.y = to_pixels(in.host_y, g.d.host.units_per_area_pixel_y);
    return s;
}
}  // namespace

PointerSample pointer_read(Gd& g) {
    const HostRegs r = host_call(g, {kHostPointerEvent, 0, 0, 0});
    return PointerSample{r.ax == 0 && g.d.host.registered != 0, r.bx, int16_t(r.cx), int16_t(r.dx)};
}

bool pointer_aborts(const Gd& g, const PointerSample& s) { return !s.present || s.event == g.d.host.event_abort; }
bool pointer_is_move(const Gd& g, const PointerSample& s) { return s.present && s.event == g.d.host.event_move; }

void host_to_area(const Gd& g, int16_t& x, int16_t& y) {
    const HostLink& h = g.d.host;
    int32_t ax = int32_t(x) - h.area_x1;
    int32_t ay = int32_t(y) - (int32_t(h.y_range) - h.area_y2);
    ax = std::clamp<int32_t>(ax, 0, std::max<int16_t>(h.area_width, 0));
    ay = std::clamp<int32_t>(ay, 0, std::max<int16_t>(h.area_height, 0));
    x = int16_t(ax);
    y = int16_t(ay);
}

PointerSample pointer_track(Gd& g, uint16_t event, int16_t x, int16_t y) {
    const HostLink& h = g.d.host;
    InputState& in = g.d.input;
    in.last_event = event;
    const uint16_t hy = uint16_t(h.y_range - std::min(uint16_t(y), h.y_range));
    const uint16_t hx = std::min(uint16_t(x), h.x_range);
    in.host_x = int16_t(hx);
    in.host_y = int16_t(hy);
    in.pointer_x = to_pixels(hx, h.units_per_pixel_x);
    in.pointer_y = to_pixels(hy, h.units_per_pixel_y);
    const uint16_t id = panel_at_point(g, in.pointer_x, in.pointer_y);
    g.d.p.pointer_panel = id;
    index_parameters(g, id, in.pointer_x, in.pointer_y);
    return PointerSample{true, event, in.pointer_x, in.pointer_y};
}

PointerSample pointer_step(Gd& g) {
    const PointerSample s = pointer_read(g);
    if (!s.present) return s;
    return pointer_track(g, s.event, s.x, s.y);
}

PointerSample pointer_event_plain(Gd& g) { return area_pixels(g, pointer_read(g)); }

PointerSample pointer_event(Gd& g) {
    const PointerSample s = pointer_event_plain(g);
    if (!s.present) return s;
    cursor_place_rel(g, s.x, s.y);
    if (!pointer_is_move(g, s)) wait_release(g);
    return s;
}

PointerSample pointer_next_event(Gd& g) {
    const PointerSample first = pointer_event(g);
    if (!first.present) return first;
    for (;;) {
        const PointerSample s = pointer_event(g);
        if (!pointer_is_move(g, s) || s.x != first.x || s.y != first.y) return s;
    }
}

uint16_t wait_release(Gd& g) {
    for (;;) {
        const HostRegs r = host_call(g, {kHostPointerEvent, 0, 0, 0});
        if (r.ax != 0 || r.bx == g.d.host.event_move) return r.ax;
    }
}

PointChoice wait_point(Gd& g, ScreenRect* band) {
    ParamWords& p = g.d.p;
    const uint16_t cursor_type = p.cursor_type, pick_box = p.pick_box_on;
    cursor_hide(g);
    p.pick_box_on = 0;
    p.cursor_type = kBitmapCursor;
    PointChoice choice{false, 0, 0};
    for (;;) {
        if (band) band_draw(g, *band);  // XOR: drawn again, it is gone
        const PointerSample s = pointer_step(g);
        if (s.present && band) {
            band->x2 = s.x;
            band->y2 = s.y;
        }
        if (band) band_draw(g, *band);
        if (!s.present) break;
        if (!band) cursor_draw_at(g, s.x, s.y);
        if (pointer_is_move(g, s)) continue;
        if (s.event == g.d.host.event_select) {
            wait_release(g);
            choice = PointChoice{true, s.x, s.y};
        }
        break;
    }
    p.cursor_type = cursor_type;
    p.pick_box_on = pick_box;
    return choice;
}

std::optional<ScreenRect> select_rectangle(Gd& g) {
    const PointChoice anchor = wait_point(g, nullptr);
    if (!anchor.chosen) return std::nullopt;
    ScreenRect band{anchor.x, anchor.y, anchor.x, anchor.y};
    // The arrow that showed the anchor goes first: put back over the band, its save-under would cut it.
    cursor_hide(g);
    band_draw(g, band);
    const PointChoice last = wait_point(g, &band);
    band_draw(g, band);
    if (!last.chosen) return std::nullopt;
    return ScreenRect{std::min(band.x1, band.x2), std::min(band.y1, band.y2), std::max(band.x1, band.x2),
                      std::max(band.y1, band.y2)};
}

void menu_row_at_pointer(Gd& g, int16_t x, int16_t y) {
    ParamWords& p = g.d.p;
    auto row = [&] {
        p.pointer_menu_row = 1;
        if (y >= int16_t(p.menu_first_row))
            p.pointer_menu_row = uint16_t(quotient8(y - int16_t(p.menu_first_row), p.menu_row_height) + 1);
    };
    if (p.menu_row_switch == 0 && p.icon_bars_on == 0) return row();
    if (g.d.pulldown_area != 0) {
        const PanelRecord& pd = panel(g, kPullDownPanel);
        if (inside_inner(pd, x, y))
            p.pointer_pulldown_row = quotient8(y - pd.iy1, p.menu_row_height);
        else
            field_at_pointer(g, x, y);
        return;
    }
    if (inside_inner(panel(g, kMenuColumnPanel), x, y)) row();
}

MenuStep menu_pointer_step(Gd& g) {
    ParamWords& p = g.d.p;
    const uint16_t cursor_type = p.cursor_type, pick_box = p.pick_box_on;
    p.pick_box_on = 0;
    p.cursor_type = kMenuCursor;
    const PointerSample s = pointer_step(g);
    if (s.present) {
        cursor_draw_at(g, s.x, s.y);
        menu_row_at_pointer(g, s.x, s.y);
    }
    p.cursor_type = cursor_type;
    p.pick_box_on = pick_box;
    return MenuStep{p.pointer_menu_row, s.present ? s.event : g.d.host.event_abort, s.present};
}

}  // namespace gd
