#include "driver/screen/screen_layout.h"

#include <algorithm>
#include <cstring>

#include "driver/clients/dos_client.h"
#include "driver/core/strings.h"
#include "driver/core/word_arith.h"
#include "driver/display_list/display_list_lifecycle.h"
#include "driver/screen/icons.h"
#include "driver/screen/later_steps.h"
#include "driver/screen/menu_fields.h"
#include "driver/screen/panels.h"
#include "driver/screen/windows.h"

namespace gd {

namespace {
// The arithmetic runs wide, so that no parameter Quarn writes can overflow it; what is stored is bounded.
using Coord = int64_t;

constexpr uint16_t kMenuRowsWanted = 25;
constexpr Coord kIconGap = 4;
constexpr Coord kCoordLimit = 0x7FFF;  // screen coordinates are signed 16-bit words
constexpr uint16_t kFrameBorderColour = 8, kFrameHighlightColour = 3;


// One pass of the layout: the screen, the cell metrics and the panels being placed.
struct Layout {
    Gd& g;
    DriverData& d;
    ParamWords& p;
    Coord xmax, ymax;  // highest screen coordinates
    Coord cw, ch;      // text cell
    Coord mw, rh;      // menu text width, menu row height
    Coord bevel;

    PanelRecord& operator[](uint16_t id) { return d.panels[id - 1]; }

    // A panel at (x1, y1) of width w and height h with a border of b pixels, in panel 1's colours. A panel
    // that does not fit (a negative size, no room inside its border, or not wholly on the screen) is left
    // empty where it would have been, within the screen, and draws nothing. Returns whether it fitted.
    bool place(uint16_t id, Coord x1, Coord y1, Coord w, Coord h, Coord b) {
        PanelRecord& r = (*this)[id];
        const PanelRecord& frame = (*this)[kFramePanel];
        r.border_colour = frame.border_colour;
        r.fill_colour = frame.fill_colour;
        r.highlight_colour = frame.highlight_colour;
        const bool fits = w >= 2 * b && h >= 2 * b && b >= 0 && x1 >= 0 && y1 >= 0 && x1 + w <= xmax &&
                          y1 + h <= ymax;
        if (!fits) {
            x1 = std::clamp<Coord>(x1, 0, xmax);
            y1 = std::clamp<Coord>(y1, 0, ymax);
            w = h = b = 0;
        }
        panel_set_rect(r, x1, y1, w, h, b);
        return fits;
    }
    // An empty rectangle at (x1, y1): nothing drawn, its x2 and y2 one short of its corner.
    void empty(uint16_t id, Coord x1, Coord y1) { place(id, x1, y1, 0, 0, 0); }

    // The menu column with `rows` rows at the right edge of the frame, its top at y1.
    void place_menu_column(Coord y1, Coord rows) {
        const Coord b = p.menu_column_border;
        const Coord w = mw + 2 * b + 2 * bevel;
        place(kMenuColumnPanel, (*this)[kFramePanel].ix2 - w, y1, w, rows * rh + 2 * b, b);
    }
};

Layout make_layout(Gd& g) {
    DriverData& d = g.d;
    ParamWords& p = d.p;
    // A font without a size would divide by zero: a cell is at least one pixel.
    const Coord cw = std::max<uint16_t>(d.font.width, 1), ch = std::max<uint16_t>(d.font.height, 1);
    const Coord bevel = p.bevel_width;
    const Coord rh = ch + 2 * bevel + p.menu_row_spacing;
    p.cell_width = uint16_t(cw);
    p.cell_height = uint16_t(ch);
    p.menu_row_height = clamp_u16(rh);
    return Layout{g, d, p, std::min<Coord>(d.desc.xmax, kCoordLimit), std::min<Coord>(d.desc.ymax, kCoordLimit),
                  cw, ch, 11 * cw, rh, bevel};
}

// The bird's-eye window beside the foot of the menu column, as large as the room there allows, and the
// menu rows that fit above it.
void place_bird_window(Layout& L) {
    const PanelRecord& frame = L[kFramePanel];
    const PanelRecord& menu = L[kMenuColumnPanel];
    const PanelRecord& area = L[kDrawingAreaPanel];
    const Coord clip_x2 = area.ix2 - area.ix1, clip_y2 = area.iy2 - area.iy1;
    const Coord room = frame.ix2 - menu.x1;
    Coord divisor = std::max<Coord>(room > 0 ? (clip_x2 + 4) / room : 1, 1);
    Coord width, height, x;
    for (;;) {
        width = (clip_x2 + 1) / divisor;
        height = (clip_y2 + 1) / divisor;
        x = frame.ix2 - width - 3;
        if (x > menu.x1) break;
        if (width == 0) {  // no room beside the column at any size: the window is empty
            height = 0;
            x = std::max<Coord>(x, 0);
            break;
        }
        ++divisor;
    }
    const Coord slack = std::max<Coord>((x - menu.x1) / 2, 0);
    BirdWindow& bird = L.d.bird;
    bird.x = clamp_s16(x - slack);
    bird.y = clamp_s16(frame.iy2 - height - 2 - slack);
    bird.width = clamp_u16(width);
    bird.height = clamp_u16(height);
    bird.divisor = clamp_u16(divisor);
    const Coord rows = (Coord(bird.y) - slack - menu.iy1 - menu.border_width) / L.rh;
    L.p.menu_rows = clamp_u16(rows);
    L.place_menu_column(menu.y1, L.p.menu_rows);
}

void layout_compute(Layout& L) {
    ParamWords& p = L.p;
    for (uint16_t id = 1; id <= kPanelCount; ++id) {
        L[id] = PanelRecord{};
        L[id].id = id;
        L[id].link = id >= 2 && id <= 6 ? uint16_t(kFramePanel) : 0;
    }
    PanelRecord& frame = L[kFramePanel];
    frame.border_colour = kFrameBorderColour;
    frame.fill_colour = p.screen_background;
    frame.highlight_colour = kFrameHighlightColour;
    L.place(kFramePanel, 0, 0, L.xmax - 2, L.ymax - 2, p.frame_border);

    const Coord b_menu = p.menu_column_border;
    if (L.d.logo_flag) {
        const Coord w = L.mw + 2 * b_menu + 2 * L.bevel;
        L.place(kLogoPanel, frame.ix2 - w, frame.iy1, w, logo_box(p.cell_width).height + 2 * b_menu, b_menu);
    } else {
        L.empty(kLogoPanel, frame.ix2, frame.iy1);
    }

    L.place(kTopBarPanel, frame.ix1, frame.iy1, L[kLogoPanel].x1 - 1 - frame.ix1, L.ch + 2 * p.top_bar_border,
            p.top_bar_border);
    const PanelRecord& top = L[kTopBarPanel];
    p.console_columns = clamp_u16((top.ix2 - top.ix1) / L.cw);  // console columns of the top bar

    // The column's height follows from the rows that fit above the bird's-eye window, below; nothing before
    // that depends on it.
    L.place_menu_column((L.d.logo_flag ? L[kLogoPanel].y2 : top.y2) + 2, 0);
    const PanelRecord& menu = L[kMenuColumnPanel];

    const Coord b_info = p.info_box_border;
    const Coord info_w = 33 * L.cw + 2 * b_info + 2, info_h = 2 * L.ch + 2 * b_info + 1;
    const bool info_fits = L.place(kInfoBoxPanel, menu.x1 - 1 - info_w, frame.iy2 - info_h, info_w, info_h, b_info);
    const PanelRecord& info = L[kInfoBoxPanel];

    const Coord b_status = p.status_box_border;
    const Coord status_h = L.ch + 2 * b_status;
    const Coord columns = std::max<Coord>((info.x1 - frame.ix1 - 2 * b_status) / L.cw, 0);
    const Coord status_w = columns * L.cw + 2 * b_status;
    const Coord lower_y = frame.iy2 - status_h;
    L.place(kLowerStatusPanel, frame.ix1, lower_y, status_w, status_h, b_status);
    L.place(kUpperStatusPanel, frame.ix1, lower_y - status_h - 1, status_w, status_h, b_status);
    p.status_columns = clamp_u16(columns);
    p.status_box_fields = clamp_u16(columns / 11);

    L.place(kFieldBarPanel, frame.ix1, top.y2 + 2, menu.x1 - 1 - frame.ix1, L.ch + 2 * p.field_bar_border + 1,
            p.field_bar_border);
    const PanelRecord& bar = L[kFieldBarPanel];

    const Coord b_icons = p.icon_bar_border;
    if (p.icon_bars_on == 0)
        L.empty(kIconRowPanel, bar.x1, bar.y2 + 2);
    else if (p.icon_bar_rows > 0)
        L.place(kIconRowPanel, frame.ix1, bar.y2 + 2, menu.x1 - 1 - frame.ix1,
                (p.icon_height + kIconGap) * p.icon_bar_rows + 2 * b_icons, b_icons);
    else
        L.empty(kIconRowPanel, bar.x1, bar.y2 + 1);
    const PanelRecord& icon_row = L[kIconRowPanel];
    if (p.icon_bars_on == 0) {
        L.empty(kIconColumnPanel, bar.x1, bar.y1 + bar.height);
    } else if (p.icon_bar_columns == 0) {
        L.empty(kIconColumnPanel, frame.ix1, icon_row.y2 + 1);
    } else {
        const Coord y1 = icon_row.y2 + 2;
        L.place(kIconColumnPanel, icon_row.x1, y1,
                (p.icon_width + kIconGap) * p.icon_bar_columns + kIconGap + 2 * b_icons,
                L[kUpperStatusPanel].y1 - y1 - 1, b_icons);
    }

    const Coord area_x = L[kIconColumnPanel].x2 + 2, area_y = icon_row.y2 + 2;
    L.place(kDrawingAreaPanel, area_x, area_y, menu.x1 - area_x - 1,
            std::min(info.y1, L[kUpperStatusPanel].y1) - area_y - 1, p.drawing_area_border);

    // The information box takes half the gap between the drawing area and itself.
    const Coord rise = (info.y1 - L[kDrawingAreaPanel].y2) / 2;
    if (info_fits && rise > 0) L.place(kInfoBoxPanel, info.x1, info.y1 - rise, info_w, info_h, b_info);

    icon_layout(L.g);
    place_bird_window(L);
}
}  // namespace

void logo_file_check(Gd& g) {
    DriverData& d = g.d;
    const char* file = logo_box(std::max<uint16_t>(d.font.width, 1)).file;
    std::memset(d.logo_name, 0, sizeof d.logo_name);
    std::memcpy(d.logo_name, file, std::strlen(file));
    path_prefix_config(g, GD_FIELD(logo_name), sizeof d.logo_name);
    const dos::Result opened = dos::open(g, g.data_ptr(GD_FIELD(logo_name)), 0);
    d.logo_flag = opened.ok ? 1 : 0;
    if (opened.ok) dos::close(g, opened.value);
}

void layout_reset(Gd& g) {
    ParamWords& p = g.d.p;
    pulldown_forget(g);  // a saved area of the old screen means nothing on the new one
    logo_file_check(g);  // once: the file does not come or go while the layout is worked out
    for (;;) {
        Layout L = make_layout(g);
        layout_compute(L);
        if (p.menu_rows >= kMenuRowsWanted) break;
        if (p.menu_row_spacing > 0)
            --p.menu_row_spacing;
        else if (p.bevel_width > 0)
            --p.bevel_width;
        else
            break;
    }
    window_defaults(g);
    if (p.full_screen_window != 0) return;
    field_table_build(g);
    dl_setup(g);
}

}  // namespace gd
