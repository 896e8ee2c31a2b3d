#include "driver/screen/panels.h"

#include <algorithm>

#include "driver/core/handlers.h"
#include "driver/core/variant.h"
#include "driver/core/word_arith.h"
#include "driver/core/write_modes.h"
#include "driver/display_list/display_list_later.h"
#include "driver/drawing/absolute_drawing.h"
#include "driver/screen/cursor.h"
#include "driver/screen/later_steps.h"
#include "driver/screen/windows.h"

namespace gd {

namespace {
constexpr uint16_t kRefusingFrameColour = 1;

PanelRecord& panel(Gd& g, uint16_t id) { return g.d.panels[id - 1]; }

// The panels panels_draw draws, in its order, with the parameter that holds each one's flags.
struct DrawnPanel {
    uint16_t id;
    uint16_t ParamWords::*flags;
};
constexpr DrawnPanel kDrawnPanels[] = {
    {kFramePanel, &ParamWords::frame_flags},
    {kTopBarPanel, &ParamWords::top_bar_flags},
    {kFieldBarPanel, &ParamWords::field_bar_flags},
    {kIconRowPanel, &ParamWords::icon_bar_flags},
    {kIconColumnPanel, &ParamWords::icon_bar_flags},
    {kInfoBoxPanel, &ParamWords::info_box_flags},
    {kMenuColumnPanel, &ParamWords::menu_column_flags},
    {kDrawingAreaPanel, &ParamWords::drawing_area_flags},
    {kUpperStatusPanel, &ParamWords::upper_status_flags},
    {kLowerStatusPanel, &ParamWords::lower_status_flags},
    {kLogoPanel, &ParamWords::logo_box_flags},
};

// The information box's head row and its three fields of 11 characters.
void info_box_divisions(Gd& g, const PanelRecord& box) {
    if (box.width == 0) return;  // left empty by the layout
    const int32_t cw = g.d.p.cell_width, ch = g.d.p.cell_height;
    backend_ops(g).acrtc_set_colours(g, kWriteReplace, box.border_colour, g.d.p.background_colour);
    const int16_t head = clamp_s16(box.iy1 + ch);
    line_abs(g, {box.ix1, head, box.ix2, head});
    for (const int32_t x : {box.ix1 + 11 * cw, box.ix1 + 22 * cw + 1})
        line_abs(g, {clamp_s16(x), box.iy1, clamp_s16(x), box.iy2});
}

bool holds(const PanelRecord& r, int16_t x, int16_t y) { return point_in_rect({r.x1, r.y1, r.x2, r.y2}, x, y); }
bool holds_inside(const PanelRecord& r, int16_t x, int16_t y) {
    return point_in_rect({r.ix1, r.iy1, r.ix2, r.iy2}, x, y);
}
}  // namespace

LogoBox logo_box(uint16_t cell_width) {
    if (cell_width <= 8) return {"Q11.BIN", 90, 26};
    if (cell_width <= 10) return {"Q12.BIN", 110, 32};
    return {"Q13.BIN", 135, 42};
}

void panel_draw(Gd& g, const PanelRecord& r) {
    if (r.border_width == 0) return;
    const uint16_t bevel = g.d.p.bevel_width;
    const bool inverted = (r.flags & kPanelBevelsInverted) != 0;
    const ScreenRect outer{r.x1, r.y1, clamp_s16(r.x1 + r.width), clamp_s16(r.y1 + r.height)};
    backend_ops(g).acrtc_set_colours(g, kWriteReplace, r.border_colour, g.d.p.background_colour);
    if (r.flags & kPanelSolidBorder) rect_thick(g, outer, r.border_width);
    if (r.flags & kPanelOuterBevel) bevel_frame(g, outer, bevel, !inverted);
    if ((r.flags & kPanelInnerBevel) && r.border_width > 1) {
        const int32_t k = r.border_width - 1;
        const ScreenRect inner{clamp_s16(outer.x1 + k), clamp_s16(outer.y1 + k), clamp_s16(outer.x2 - k),
                               clamp_s16(outer.y2 - k)};
        bevel_frame(g, inner, bevel, inverted);
    }
}

void panel_fill_inner(Gd& g, const PanelRecord& r) {
    backend_ops(g).acrtc_set_colours(g, kWriteReplace, r.fill_colour, g.d.p.background_colour);
    rect_abs(g, {r.ix1, r.iy1, r.ix2, r.iy2}, true);
}

void panels_draw(Gd& g) {
    for (const DrawnPanel& p : kDrawnPanels) {
        if (p.id == kLogoPanel && g.d.logo_flag == 0) continue;
        PanelRecord& r = panel(g, p.id);
        r.flags = g.d.p.*p.flags;
        panel_draw(g, r);
        if (p.id == kInfoBoxPanel) info_box_divisions(g, r);
    }
    g.d.p.pointer_panel = 0;  // the pointer's panel state
}

void drawing_area_frame(Gd& g) {
    PanelRecord& area = panel(g, kDrawingAreaPanel);
    area.flags = g.d.p.drawing_area_flags;
    PanelRecord shown = area;
    if (g.d.dl.accepting == 0) shown.border_colour = kRefusingFrameColour;
    panel_draw(g, shown);
}

void logo_show(Gd& g) {
    const PanelRecord& box = panel(g, kLogoPanel);
    const LogoBox logo = logo_box(g.d.p.cell_width);
    WindowState& w0 = window_record(g, 0);
    const int16_t ox = w0.origin_x, oy = w0.origin_y;
    w0.origin_x = w0.origin_y = 0;
    logo_picture_draw(g, box.ix1, box.iy1, logo.width, logo.height);
    window_record(g, 0).origin_x = ox;
    window_record(g, 0).origin_y = oy;
}

uint16_t panel_at_point(Gd& g, int16_t x, int16_t y) {
    if (g.d.pulldown_area != 0 && holds(panel(g, kPullDownPanel), x, y)) return kPullDownPanel;
    for (uint16_t id = 1; id <= kPanelCount; ++id) {
        const PanelRecord& r = panel(g, id);
        if (!holds(r, x, y)) continue;
        if (id == kFramePanel && holds_inside(r, x, y)) continue;
        return id;
    }
    return 0;
}

// API code 14: the panels, the logo and the drawing area's frame drawn again.
void gd_redraw_layout(Gd& g, pc::Regs&) {
    cursor_hide(g);
    panels_draw(g);
    if (g.d.logo_flag) logo_show(g);
    drawing_area_frame(g);
}

}  // namespace gd
