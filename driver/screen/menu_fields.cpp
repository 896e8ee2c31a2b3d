#include "driver/screen/menu_fields.h"

#include <algorithm>
#include <cstring>

#include "driver/drawing/absolute_drawing.h"
#include "driver/screen/cursor.h"
#include "driver/screen/later_steps.h"
#include "driver/screen/panels.h"
#include "driver/core/variant.h"
#include "driver/core/word_arith.h"
#include "driver/core/write_modes.h"

namespace gd {

namespace {
constexpr uint16_t kAreaColumn = 1, kAreaBar = 2, kAreaShortBar = 3, kAreaFoot = 4, kAreaStatus = 5, kAreaGrid = 6;
constexpr int16_t kFirstStatusField = -21, kLastStatusField = -39;  // the grid's fields follow, from -40

PanelRecord& panel(Gd& g, uint16_t id) { return g.d.panels[id - 1]; }
int16_t menu_mode(const Gd& g) { return int16_t(g.d.p.menu_mode); }
int32_t field_width(const Gd& g) { return int32_t(kFieldChars) * g.d.p.cell_width; }

// Where a field lies and which colour area it takes.
struct FieldPlace {
    int32_t x, y;
    uint16_t area;
    bool bevel;
};

// Bar field r (0-based) in the field bar; a field that would pass the bar's inner right edge falls back
// to the one before it, so overlong numbers land on the last field that fits.
bool bar_field(Gd& g, int32_t r, uint16_t area, FieldPlace& f) {
    const PanelRecord& bar = panel(g, kFieldBarPanel);
    const int32_t b = g.d.p.bevel_width, step = field_width(g) + g.d.p.field_gap;
    for (; r >= 0; --r) {
        const int32_t x = bar.ix1 + 2 * b + r * step;
        if (x + field_width(g) <= bar.ix2) {
            f = FieldPlace{x, bar.iy1, area, true};
            return true;
        }
    }
    return false;
}

// Row r (0-based) of the field column in the current menu mode.
bool row_field(Gd& g, int32_t r, bool first_row_exists, uint16_t area, FieldPlace& f) {
    const ParamWords& p = g.d.p;
    const int32_t b = p.bevel_width, rh = p.menu_row_height;
    switch (menu_mode(g)) {
    case kMenuModeColumn: {
        const PanelRecord& col = panel(g, kMenuColumnPanel);
        r = std::min<int32_t>(r, int32_t(p.menu_rows) - 1);
        if (r < 0) return false;
        f = FieldPlace{col.ix1 + b, col.iy1 + b + r * rh, area, true};
        return true;
    }
    case kMenuModePullDown: {
        // Line r of the pull-down is field r + 2: field 1 has no line.
        if (!first_row_exists || g.d.pulldown_area == 0 || r < 1) return false;
        const PanelRecord& pd = panel(g, kPullDownPanel);
        const int32_t y = pd.iy1 + b + (r - 1) * rh;
        if (y > pd.iy2) return false;
        f = FieldPlace{pd.ix1 + b, y, area == kAreaColumn ? kAreaShortBar : area, true};
        return true;
    }
    case kMenuModeShortBar:
        if (r > int32_t(p.bar_field_last)) return false;
        return bar_field(g, r, area == kAreaColumn ? kAreaShortBar : area, f);
    default: return bar_field(g, r, area == kAreaColumn ? kAreaBar : area, f);
    }
}

bool locate(Gd& g, int16_t n, FieldPlace& f) {
    const ParamWords& p = g.d.p;
    const int32_t b = p.bevel_width;
    if (n > 0) {
        cursor_hide(g);
        return row_field(g, int32_t(n) - 1, n > 1, kAreaColumn, f);
    }
    if (n >= -20) return row_field(g, int32_t(p.menu_rows) + n, true, kAreaFoot, f);
    if (n >= kLastStatusField) {
        const PanelRecord& box = panel(g, kUpperStatusPanel);
        const int32_t i = kFirstStatusField - n, x = box.ix1 + b + i * field_width(g);
        if (i >= int32_t(p.status_box_fields) || x >= box.ix2) return false;
        f = FieldPlace{x, box.iy1, kAreaStatus, false};
        return true;
    }
    const int32_t k = (-int32_t(n)) % 8;
    if (k == 0) return false;
    const PanelRecord& grid = panel(g, kInfoBoxPanel);
    const int32_t c = (k - 1) / 2;
    f = FieldPlace{grid.ix1 + c * (field_width(g) + 1), grid.iy1 + (k % 2 ? 0 : p.cell_height + 1), kAreaGrid, false};
    return true;
}

// The (background, foreground) pair of an area for a selector: stored as selector 0, any other, selector 1.
void area_colours(const Gd& g, uint16_t area, uint16_t selector, uint16_t& bg, uint16_t& fg) {
    const uint16_t pair = selector == kSelectorNormal ? 0 : selector == kSelectorTitle ? 2 : 1;
    const uint16_t at = uint16_t((area - 1) * 6 + pair * 2);
    bg = g.d.menu_colours[at];
    fg = g.d.menu_colours[at + 1];
}

bool all_blank(Gd& g, pc::FarPtr text) {
    for (uint16_t i = 0; i < kFieldChars; ++i)
        if (g.mem().read8(pc::FarPtr{text.seg, uint16_t(text.off + i)}) != ' ') return false;
    return true;
}

void edge(Gd& g, uint16_t colour, ScreenRect r) {
    backend_ops(g).acrtc_set_colours(g, kWriteReplace, colour, g.d.p.background_colour);
    line_abs(g, r);
}

// One frame of the field's bevel with its corner at (x, y).
void menu_field_frame(Gd& g, int32_t x, int32_t y, bool blank, uint16_t selector) {
    const ParamWords& p = g.d.p;
    const int32_t b = p.bevel_width;
    const ScreenRect r{clamp_s16(x - b), clamp_s16(y - b), clamp_s16(x + field_width(g)), clamp_s16(y + p.cell_height)};
    uint16_t light = p.bevel_light, dark = p.bevel_dark;
    if (blank) light = dark = p.screen_background;
    if (selector == kSelectorTitle) std::swap(light, dark);
    edge(g, dark, {r.x1, r.y1, r.x2, r.y1});
    edge(g, dark, {r.x1, r.y1, r.x1, r.y2});
    edge(g, light, {r.x2, r.y1, r.x2, r.y2});
    edge(g, light, {r.x1, r.y2, r.x2, r.y2});
}

void menu_field_bevel(Gd& g, const FieldPlace& f, int16_t n, uint16_t selector, pc::FarPtr text) {
    const ParamWords& p = g.d.p;
    if (p.bevel_width == 0 || p.screen_background == 0 || !f.bevel || g.d.screen_menu.no_bevel != 0) return;
    if (menu_mode(g) != kMenuModeColumn || (n <= kFirstStatusField && n >= kLastStatusField)) return;
    const bool blank = all_blank(g, text);
    for (uint16_t i = 0; i < p.bevel_width; ++i) menu_field_frame(g, f.x + i, f.y + i, blank, selector);
}

// API code 20's cache: menu-column fields 1..27 in the column mode, unless the driver draws its own menu.
void menu_field_cache(Gd& g, int16_t n, uint16_t selector, pc::FarPtr text) {
    if (menu_mode(g) != kMenuModeColumn || g.d.screen_menu.own_menu != 0 || n < 1 || n > int16_t(kCachedFields)) return;
    MenuFieldCacheRecord& rec = g.d.screen_menu.cache[n - 1];
    rec.selector = uint8_t(selector);
    std::memset(rec.text, ' ', kFieldChars);
    rec.text[kFieldChars] = 0;
    for (uint16_t i = 0; i < kFieldChars; ++i) {
        const char c = char(g.mem().read8(pc::FarPtr{text.seg, uint16_t(text.off + i)}));
        if (c == 0) break;
        rec.text[i] = c;
    }
}

// The pull-down panel's rectangle, its height clamped to what the screen holds.
void pulldown_place(Gd& g, int16_t lines) {
    const ParamWords& p = g.d.p;
    const PanelRecord& bar = panel(g, kFieldBarPanel);
    const PanelRecord& frame = panel(g, kFramePanel);
    PanelRecord& r = panel(g, kPullDownPanel);
    const int32_t b = p.pulldown_border;
    const int32_t x1 = bar.ix1 + int32_t(p.pulldown_anchor) * (field_width(g) + p.field_gap);
    const int32_t y1 = int32_t(bar.y1) + bar.height;
    const int32_t w = field_width(g) + 2 * b;
    int32_t h = (std::max<int32_t>(lines, 0) + 1) * p.menu_row_height + b + p.field_rows;
    h = std::clamp<int32_t>(h, 0, std::max<int32_t>(int32_t(g.d.desc.ymax) - y1, 0));
    r.id = kPullDownPanel;
    r.border_colour = frame.border_colour;
    r.fill_colour = frame.fill_colour;
    r.highlight_colour = frame.highlight_colour;
    panel_set_rect(r, x1, y1, w, h, b);
}

void blank_range(Gd& g, int32_t from, int32_t to, int32_t step) {
    for (int32_t n = from;; n += step) {
        menu_field_blank(g, int16_t(n));
        if (n == to) return;
    }
}
}  // namespace

bool menu_field_text(Gd& g, int16_t n, uint16_t selector, pc::FarPtr text) {
    g.d.console.cursor_drawing = 0;
    if (n == 0) return true;
    MenuState& m = g.d.screen_menu;
    m.no_bevel = 0;
    FieldPlace f;
    if (!locate(g, n, f)) return false;
    m.field = n;
    m.selector = selector;
    m.field_x = clamp_s16(f.x);
    m.field_y = clamp_s16(f.y);
    uint16_t bg, fg;
    area_colours(g, f.area, selector, bg, fg);
    backend_ops(g).acrtc_set_colours(g, kWriteReplace, fg, bg);
    if (g.v.backend->field_text) {
        if (g.mem().read8(text) != 0) g.v.backend->field_text(g, clamp_s16(f.x), clamp_s16(f.y), fg, bg, text);
        menu_field_bevel(g, f, n, selector, text);
        return true;
    }
    const int32_t cw = g.d.p.cell_width;
    for (uint16_t i = 0; i < kFieldChars; ++i) {
        const uint8_t c = g.mem().read8(pc::FarPtr{text.seg, uint16_t(text.off + i)});
        if (c == 0) break;
        const int32_t x = f.x + i * cw;
        if (x < 0 || f.y < 0 || x + g.d.font.width - 1 > g.d.desc.xmax || f.y + g.d.font.height - 1 > g.d.desc.ymax)
            continue;  // only cells wholly on the screen
        g.d.work.x1 = int16_t(x);
        g.d.work.y1 = int16_t(f.y);
        backend_ops(g).draw_glyph_cell(g, c);
    }
    menu_field_bevel(g, f, n, selector, text);
    return true;
}

void gd_menu_field(Gd& g, pc::Regs& r) {
    const pc::FarPtr text{r.es, r.si};
    menu_field_cache(g, int16_t(r.bx), r.cl(), text);
    if (!menu_field_text(g, int16_t(r.bx), r.cl(), text)) r.ax = 0;
}

void menu_field_blank(Gd& g, int16_t n) {
    MenuState& m = g.d.screen_menu;
    std::memset(m.text, ' ', kFieldChars);
    m.text[kFieldChars] = 0;
    const pc::FarPtr text = g.data_ptr(GD_FIELD(screen_menu.text));
    menu_field_cache(g, n, kSelectorNormal, text);
    menu_field_text(g, n, kSelectorNormal, text);
}

void gd_menu_clear(Gd& g, pc::Regs& r) {
    const int16_t bx = int16_t(r.bx), cx = int16_t(r.cx);
    if (menu_mode(g) == kMenuModePullDown && bx < 0) {
        if (bx == -1) pulldown_open(g, cx);
        if (bx == -2) pulldown_close(g);
        r.ax = 0;
        return;
    }
    if (bx == 0 && cx == 0) {
        const int32_t last = menu_mode(g) == kMenuModeColumn ? g.d.p.menu_rows : g.d.p.bar_field_last + 1;
        for (int32_t n = 1; n <= last; ++n) menu_field_blank(g, int16_t(n));
        return;
    }
    if (cx >= 0) return blank_range(g, std::min(bx, cx), std::max(bx, cx), 1);
    if (bx >= 0) return;
    blank_range(g, std::max(bx, cx), std::min(bx, cx), -1);
}

void menu_redraw_cached(Gd& g) {
    MenuState& m = g.d.screen_menu;
    for (uint16_t n = 1; n <= kCachedFields; ++n) {
        const MenuFieldCacheRecord& rec = m.cache[n - 1];
        std::memset(m.text, ' ', kFieldChars);
        m.text[kFieldChars] = 0;
        for (uint16_t i = 0; i < kFieldChars && rec.text[i] != 0; ++i) m.text[i] = rec.text[i];
        menu_field_text(g, int16_t(n), rec.selector, g.data_ptr(GD_FIELD(screen_menu.text)));
    }
}

void pulldown_open(Gd& g, int16_t lines) {
    cursor_hide(g);
    if (g.d.pulldown_area != 0) pulldown_close(g);
    if (g.d.p.pulldown_anchor > g.d.p.bar_field_last) return;
    pulldown_place(g, lines);
    PanelRecord& r = panel(g, kPullDownPanel);
    // The panel is drawn out to x1 + width and y1 + height, one pixel past its rectangle's x2 and y2.
    const uint16_t handle = area_save(g, r.x1, r.y1, clamp_s16(r.x1 + r.width), clamp_s16(r.y1 + r.height));
    // No area to be had still opens the panel; closing it then puts nothing back.
    g.d.pulldown_area = handle != 0 ? handle : 0xFFFF;
    r.flags = g.d.p.pulldown_flags;
    panel_draw(g, r);
    panel_fill_inner(g, r);
}

void pulldown_close(Gd& g) {
    cursor_hide(g);
    if (g.d.pulldown_area == 0) return;
    area_restore(g, g.d.pulldown_area);
    pulldown_forget(g);
}

void pulldown_forget(Gd& g) {
    if (g.d.pulldown_area == 0) return;
    area_release(g, g.d.pulldown_area);
    g.d.pulldown_area = 0;
}

void bevel_circle(Gd& g, int16_t cx, int16_t cy, int16_t radius, bool swapped) {
    const int32_t x0 = int32_t(cx) + g.d.win.origin_x, y0 = int32_t(cy) + g.d.win.origin_y;
    const int32_t r = radius == 0 ? 1 : radius;
    const uint16_t first = swapped ? g.d.p.bevel_dark : g.d.p.bevel_light;
    const uint16_t second = swapped ? g.d.p.bevel_light : g.d.p.bevel_dark;
    constexpr uint8_t kFirstColourOctants = 0xC6;
    auto plot = [&](int32_t x, int32_t y, uint16_t colour) {
        if (x < 0 || y < 0 || x > g.d.desc.xmax || y > g.d.desc.ymax) return;  // dots only on the screen
        backend_ops(g).acrtc_set_colours(g, kWriteReplace, colour, g.d.p.background_colour);
        g.d.work.x1 = clamp_s16(x);
        g.d.work.y1 = clamp_s16(y);
        backend_ops(g).draw_dot(g);
    };
    int32_t x = 0, y = r < 0 ? -r : r, d = y;
    do {
        if (d < 0) {
            --y;
            d += 2 * y;
        }
        const int32_t px[8] = {x0 + x, x0 + x, x0 - x, x0 - x, x0 + y, x0 + y, x0 - y, x0 - y};
        const int32_t py[8] = {y0 + y, y0 - y, y0 - y, y0 + y, y0 + x, y0 - x, y0 - x, y0 + x};
        for (int k = 0; k < 8; ++k) plot(px[k], py[k], (kFirstColourOctants >> k) & 1 ? first : second);
        d -= 2 * x + 1;
        ++x;
    } while (y > x);
}

}  // namespace gd
