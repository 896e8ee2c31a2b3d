#include "driver/screen/console.h"

#include "driver/core/variant.h"
#include "driver/core/write_modes.h"

namespace gd {

namespace {
constexpr uint16_t kMonochromeMask = 1;
constexpr uint8_t kMonochromeAttribute = 0x0F;
constexpr int32_t kOverlayRowGap = 5, kOverlayTopGap = 2;

const PanelRecord& panel(const Gd& g, uint16_t id) { return g.d.panels[id - 1]; }

struct Cell {
    int32_t x, y;
    uint16_t foreground, background;
};

// The board colours of an attribute in window 0's sub-window: each nibble made a board colour; a
// background of 0 is the screen's background.
Cell attribute_colours(const Gd& g, Cell c, uint8_t attribute) {
    c.foreground = colour_swap_rb(attribute & 0x0F);
    c.background = colour_swap_rb(attribute >> 4);
    if (c.background == 0) c.background = g.d.p.screen_background;
    return c;
}

// Where a cell of row r and column c (1-based) lies and in which colours; false where no cell is drawn.
// Without `status_rows` a negative row is placed by the rules of the current window too.
bool place_cell(const Gd& g, int16_t r, int16_t c, uint8_t attribute, Cell& cell, bool status_rows = true) {
    const ParamWords& p = g.d.p;
    const int32_t cw = p.cell_width, ch = p.cell_height, column = c - 1;
    if (c < 1) return false;
    if (r < 0 && status_rows) {
        if (c > int16_t(p.status_columns)) return false;
        const PanelRecord& box = panel(g, kLowerStatusPanel);
        const int32_t y = r == -1 ? box.iy1 : panel(g, kUpperStatusPanel).iy1;
        cell = Cell{box.ix1 + column * cw, y, g.d.menu_colours[39], g.d.menu_colours[38]};
        return true;
    }
    const WindowState& w = g.d.win;
    if (g.d.current_window == 1) {
        cell = Cell{w.origin_x + column * cw, w.origin_y + kOverlayTopGap + (r - 1) * (ch + kOverlayRowGap),
                    uint16_t(attribute & 0x0F), uint16_t(attribute >> 4)};
        return true;
    }
    if (c > int16_t(p.console_columns)) return false;
    if (p.subwindow_open != 0) {
        const int32_t row_y = w.sub_y1 + (r - 1) * (ch + p.subwindow_row_spacing);
        cell = attribute_colours(g, Cell{w.sub_x1 + column * cw, row_y, 0, 0}, attribute);
        return cell.y + ch - 1 <= w.sub_y2;
    }
    if (r != 1 && r != 2) return false;
    const PanelRecord& bar = panel(g, r == 1 ? kTopBarPanel : kFieldBarPanel);
    cell = Cell{bar.ix1 + column * cw, bar.iy1, g.d.menu_colours[37], g.d.menu_colours[36]};
    return r == 1 || cell.x + cw <= bar.ix2;
}

// Replace mode in the cell's colours, or XOR with the two exchanged while the text cursor is drawn.
void console_set_colours(Gd& g, const Cell& c) {
    if (g.d.console.cursor_drawing != 0)
        backend_ops(g).acrtc_set_colours(g, kWriteXor, c.background, c.foreground);
    else
        backend_ops(g).acrtc_set_colours(g, kWriteReplace, c.foreground, c.background);
}

void status_buffer_put(Gd& g, int16_t row, int16_t column, uint8_t c) {
    if (row == -1 && column >= 1 && column <= int16_t(kStatusBufferColumns)) g.d.console.status[column - 1] = char(c);
}

bool cursor_shown(const Gd& g) { return g.d.win.text_cursor_shape != 0; }
}  // namespace

uint16_t colour_swap_rb(uint16_t colour) { return uint16_t((colour & 2) | (colour & 1) << 2 | (colour & 4) >> 2); }

namespace {
void cell_draw(Gd& g, int16_t row, int16_t column, uint8_t c, uint8_t attribute, bool status_rows) {
    Cell cell;
    if (!place_cell(g, row, column, attribute, cell, status_rows)) return;
    const int32_t right = cell.x + g.d.font.width - 1, bottom = cell.y + g.d.font.height - 1;
    if (cell.x < 0 || cell.y < 0 || right > g.d.desc.xmax || bottom > g.d.desc.ymax) return;
    console_set_colours(g, cell);
    g.d.work.x1 = int16_t(cell.x);
    g.d.work.y1 = int16_t(cell.y);
    backend_ops(g).draw_glyph_cell(g, c);
}
}  // namespace

void console_cell_draw(Gd& g, int16_t row, int16_t column, uint8_t c, uint8_t attribute) {
    cell_draw(g, row, column, c, attribute, true);
}

void text_cursor_toggle(Gd& g) {
    WindowState& w = g.d.win;
    if (w.text_cursor_shape == 0) return;
    const uint16_t mode = w.write_mode, colour = w.colour;
    const ParamWords& p = g.d.p;
    const uint16_t glyph = w.text_cursor_shape == 1 ? p.text_cursor_half_char : p.text_cursor_full_char;
    g.d.console.cursor_drawing = 1;
    console_cell_draw(g, int16_t(w.text_cursor_row), int16_t(w.text_cursor_col), uint8_t(glyph),
                      uint8_t(p.text_cursor_colour));
    g.d.console.cursor_drawing = 0;  // the next cell is an ordinary one, whoever draws it
    g.d.win.write_mode = mode;
    g.d.win.colour = colour;
    backend_ops(g).acrtc_set_colours(g, mode, colour, 0);
}

void console_char_draw(Gd& g, int16_t row, int16_t column, uint8_t c, uint8_t attribute) {
    cell_draw(g, row, column, c, attribute, false);
}

void gd_console_char(Gd& g, pc::Regs& r) {
    const int16_t row = int16_t(r.bx), column = int16_t(r.cx);
    const uint8_t c = uint8_t(r.si);
    uint8_t attribute = r.dl();
    g.d.console.cursor_drawing = 0;
    status_buffer_put(g, row, column, c);
    if (g.d.desc.colour_mask == kMonochromeMask) attribute = kMonochromeAttribute;
    const bool shown = cursor_shown(g);
    if (shown) text_cursor_toggle(g);
    g.d.console.cursor_drawing = 0;
    console_cell_draw(g, row, column, c, attribute);
    if (shown) text_cursor_toggle(g);
}

void gd_get_text_cursor(Gd& g, pc::Regs& r) {
    g.mem().write16(pc::FarPtr{r.cx, r.bx}, g.d.win.text_cursor_row);
    g.mem().write16(pc::FarPtr{r.di, r.dx}, g.d.win.text_cursor_col);
}

void gd_set_text_cursor(Gd& g, pc::Regs& r) {
    const int16_t row = int16_t(r.bx);
    int16_t column = int16_t(r.cx);
    if (column < 0) column = 1;
    if (row < 0 && column > int16_t(g.d.p.status_columns)) column = int16_t(g.d.p.status_columns);
    const bool shown = cursor_shown(g);
    if (shown) text_cursor_toggle(g);
    g.d.win.text_cursor_row = uint16_t(row);
    g.d.win.text_cursor_col = uint16_t(column);
    if (shown) text_cursor_toggle(g);
}

void gd_text_cursor_shape(Gd& g, pc::Regs& r) {
    if (cursor_shown(g)) text_cursor_toggle(g);
    g.d.win.text_cursor_shape = r.bx == 0 ? 0 : r.bx == 1 ? 1 : 2;
    text_cursor_toggle(g);
}

void status_write(Gd& g, pc::FarPtr text) {
    int16_t column = 1;
    for (; column <= int16_t(kStatusBufferColumns); ++column) {
        const uint8_t c = g.mem().read8(pc::FarPtr{text.seg, uint16_t(text.off + column - 1)});
        if (c == 0) break;
        console_cell_draw(g, -1, column, c, 0);
    }
    for (; column <= int16_t(kStatusBufferColumns); ++column) console_cell_draw(g, -1, column, ' ', 0);
}

void status_clear(Gd& g) {
    for (int16_t column = 1; column <= int16_t(g.d.p.status_columns); ++column) {
        status_buffer_put(g, -1, column, ' ');
        console_cell_draw(g, -1, column, ' ', 0);
    }
}

void status_redraw(Gd& g) { status_write(g, g.data_ptr(GD_FIELD(console.status))); }

}  // namespace gd
