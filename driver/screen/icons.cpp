#include "driver/screen/icons.h"

#include <algorithm>
#include <cstring>

#include "driver/core/variant.h"
#include "driver/core/word_arith.h"
#include "driver/core/write_modes.h"
#include "driver/screen/console.h"
#include "driver/screen/cursor.h"

namespace gd {

namespace {
constexpr int32_t kIconGap = 4;
constexpr uint16_t kBarA = 0, kBarB = 1;

// A cell of one bar: which bar, which line (1, 2) and column (1..50).
struct IconCell {
    uint16_t bar, line, column;
};

// Columns of a bar: its extent over the icon size and the gap. The count is held to 0..50 however
// large or small the icon size Quarn sets (a size + gap of 0 or less gives none).
uint16_t bar_columns(int32_t extent, int32_t step) {
    if (step <= 0 || extent <= 0) return 0;
    return uint16_t(std::min<int32_t>(extent / step, kIconBarColumns));
}

// A bar whose panel the layout left empty (bars off, no room on the screen) has no cells.
uint16_t bar_lines(const PanelRecord& panel, uint16_t wanted) {
    if (panel.width == 0 || panel.height == 0) return 0;
    return std::min(wanted, kIconBarLines);
}

// Quarn's column and row made a cell: rows 10 and 11 are bar A, rows 1 and 2 bar B.
bool position_cell(uint16_t column, uint16_t row, IconCell& c) {
    if (column < 1 || column > kIconBarColumns) return false;
    if (row == 1 || row == 2)
        c = {kBarB, row, column};
    else if (row == 10 || row == 11)
        c = {kBarA, uint16_t(row - 9), column};
    else
        return false;
    return true;
}

uint8_t& grid_cell(Gd& g, IconCell c) {
    return g.d.icons.grid.cell[c.bar][(c.line - 1) * kIconBarColumns + (c.column - 1)];
}

// Whether the pointer reaches an icon of this kind in input mode M: text icons while bit 1 is set, the
// others by the bits of M (the mask: 3 for painting, 7 for the pointer, so that every kind of 1 to 7 is
// reached while an icon is picked, in mode 0x0F).
bool kind_in_mode(uint16_t kind, uint16_t mode, uint16_t mask) {
    return (kind == 4 && (mode & 2) != 0) || (mode & mask & kind) != 0;
}

void icon_frame(Gd& g, const IconRecord& icon, bool live) {
    ParamWords& p = g.d.p;
    const uint16_t light = p.bevel_light, dark = p.bevel_dark;
    if (!live) p.bevel_light = p.bevel_dark = p.screen_background;
    bevel_frame(g, icon_frame_rect(icon), 1, false);
    p.bevel_light = light;
    p.bevel_dark = dark;
}
}  // namespace

ScreenRect icon_frame_rect(const IconRecord& icon) {
    return {wrap_s16(icon.x1 - 1), wrap_s16(icon.y1 - 1), icon.x2, icon.y2};
}

void icon_states_clear(Gd& g) {
    DriverData& d = g.d;
    for (IconRecord& icon : d.buffers.icon_records) icon.shown = 0;
    d.icon_count = 0;
    d.p.icon_bar_columns = 0;
    d.p.icon_bar_rows = 0;
    d.p.icon_bars_on = 0;
    d.p.icon_hover = 0;
    d.p.icon_width = 32;
    d.p.icon_height = 32;
}

void icon_layout(Gd& g) {
    DriverData& d = g.d;
    ParamWords& p = d.p;
    IconBars& bars = d.icons;
    const PanelRecord& row = d.panels[kIconRowPanel - 1];
    const PanelRecord& column = d.panels[kIconColumnPanel - 1];
    const PanelRecord& area = d.panels[kDrawingAreaPanel - 1];
    bars.bar_x1[kBarA] = bars.bar_x1[kBarB] = clamp_s16(int32_t(row.ix1) + kIconGap);
    bars.bar_y1[kBarA] = clamp_s16(int32_t(row.iy1) + 2);
    bars.bar_y1[kBarB] = clamp_s16(int32_t(column.iy1) + 2);
    p.icon_bar_a_columns = bar_columns(int32_t(area.ix2) - bars.bar_x1[kBarA], int32_t(p.icon_width) + kIconGap);
    p.icon_bar_b_columns = bar_columns(int32_t(column.iy2) - column.iy1, int32_t(p.icon_height) + kIconGap);

    std::memset(&bars.grid, kIconCellNone, sizeof bars.grid);
    const uint16_t lines[2] = {bar_lines(row, p.icon_bar_rows), bar_lines(column, p.icon_bar_columns)};
    const uint16_t columns[2] = {p.icon_bar_a_columns, p.icon_bar_b_columns};
    for (uint16_t bar : {kBarA, kBarB})
        for (uint16_t line = 0; line < lines[bar]; ++line)
            std::memset(&bars.grid.cell[bar][line * kIconBarColumns], kIconCellFree, columns[bar]);

    for (IconRecord& icon : d.buffers.icon_records) {
        icon.desc.kind = 0;
        icon.position = 0;
        icon.shown = 0;
    }
    d.icon_count = 0;
    p.icon_hover = 0;  // the screen is drawn anew: no highlight is left on it
}

IconRecord& icon_record(Gd& g, uint16_t n) { return g.d.buffers.icon_records[n - 1]; }

uint16_t icon_find(Gd& g, uint16_t column, uint16_t row) {
    IconCell c{};
    if (g.d.icon_count == 0 || !position_cell(column, row, c)) return 0;
    const uint8_t n = grid_cell(g, c);
    return n == kIconCellNone ? 0 : n;
}

// Used by escape 56: whether the position is a free cell; if so the icon takes it and gets its rectangle.
bool icon_place(Gd& g, uint16_t n, uint16_t column, uint16_t row) {
    IconCell c{};
    if (!position_cell(column, row, c) || grid_cell(g, c) != kIconCellFree) return false;
    grid_cell(g, c) = uint8_t(n);
    const ParamWords& p = g.d.p;
    const int32_t w = p.icon_width, h = p.icon_height;
    const int32_t along = c.column - 1, across = c.line - 1;
    const int32_t dx = c.bar == kBarA ? along : across, dy = c.bar == kBarA ? across : along;
    IconRecord& icon = icon_record(g, n);
    icon.position = uint16_t((column & 0xFF) | (row & 0xFF) << 8);
    icon.x1 = clamp_s16(g.d.icons.bar_x1[c.bar] + dx * (w + kIconGap));
    icon.y1 = clamp_s16(g.d.icons.bar_y1[c.bar] + dy * (h + kIconGap));
    icon.x2 = clamp_s16(int32_t(icon.x1) + w);
    icon.y2 = clamp_s16(int32_t(icon.y1) + h);
    return true;
}

// Used by escape 57: the icon's cell free again.
void icon_unplace(Gd& g, uint16_t n) {
    IconRecord& icon = icon_record(g, n);
    IconCell c{};
    if (position_cell(icon.position & 0xFF, icon.position >> 8, c)) grid_cell(g, c) = kIconCellFree;
    icon.desc.kind = 0;
    icon.position = 0;
    icon.shown = 0;
}

void icon_paint_all(Gd& g) {
    const uint16_t mode = g.d.input.mode, highlighted = icon_highlighted(g);
    bool hidden = false;
    for (uint16_t n = 1; n <= kIconCount; ++n) {
        const IconRecord& icon = icon_record(g, n);
        if (icon.position == 0 || icon.shown == 0) continue;
        if (!hidden) cursor_hide(g);
        hidden = true;
        icon_frame(g, icon, icon.desc.enabled != 0 && kind_in_mode(icon.desc.kind, mode, 3));
        // The frame lies under the inner outline of a highlight: that outline is put back over it, so that
        // removing the highlight later gives the new frame back.
        if (n == highlighted) {
            const uint16_t background = g.d.p.screen_background;
            backend_ops(g).acrtc_set_colours(g, kWriteXor, background, background);
            rect_abs(g, icon_frame_rect(icon), false);
        }
    }
}

uint16_t icon_at_point(Gd& g, int16_t x, int16_t y) {
    const uint16_t mode = g.d.input.mode;
    for (uint16_t n = 1; n <= kIconCount; ++n) {
        const IconRecord& icon = icon_record(g, n);
        if (icon.position == 0 || icon.shown == 0 || !kind_in_mode(icon.desc.kind, mode, 7)) continue;
        if (point_in_rect({icon.x1, icon.y1, icon.x2, icon.y2}, x, y)) return n;
    }
    return 0;
}

uint16_t icon_position(Gd& g, uint16_t n) { return n == 0 ? 0 : icon_record(g, n).position; }

uint16_t icon_highlighted(Gd& g) {
    const uint16_t n = g.d.p.icon_hover;
    return n >= 1 && n <= kIconCount ? n : 0;
}

void icon_highlight(Gd& g, uint16_t n) {
    const IconRecord& icon = icon_record(g, n);
    const uint16_t background = g.d.p.screen_background;
    // The bitmap cursor's saved pixels would cut the frame: a shown cursor goes and comes back.
    const bool cursor_shown = g.d.graphics_cursor.shown_code != 0;
    if (cursor_shown) cursor_hide(g);
    backend_ops(g).acrtc_set_colours(g, kWriteXor, background, background);
    rect_abs(g, icon_frame_rect(icon), false);
    rect_abs(g, {wrap_s16(icon.x1 - 2), wrap_s16(icon.y1 - 2), wrap_s16(icon.x2 + 1), wrap_s16(icon.y2 + 1)},
             false);
    if (cursor_shown) cursor_show(g);
}

void icon_highlight_off(Gd& g, bool status) {
    const uint16_t n = icon_highlighted(g);
    g.d.p.icon_hover = 0;
    if (n == 0) return;
    if (status) status_redraw(g);
    icon_highlight(g, n);
}

void icon_status_text(Gd& g, uint16_t n) {
    // The text field may fill all 13 bytes without a NUL: it ends there.
    constexpr size_t kText = sizeof(IconDescription::text);
    std::memcpy(g.d.string_scratch, icon_record(g, n).desc.text, kText);
    g.d.string_scratch[kText] = 0;
    status_write(g, g.data_ptr(GD_FIELD(string_scratch)));
}

}  // namespace gd
