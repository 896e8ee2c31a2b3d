#include "driver/picture/subwindow.h"

#include <algorithm>
#include <utility>

#include "driver/core/word_arith.h"
#include "driver/core/write_modes.h"
#include "driver/display_list/display_list_later.h"
#include "driver/drawing/draw_stages.h"
#include "driver/screen/cursor.h"
#include "driver/screen/windows.h"
#include "driver/view/zoom_ops.h"

namespace gd {

namespace {
constexpr uint16_t kOpened = 0, kAlreadyOpen = 2, kBeyondWindow = 0xFFFD, kTooSmall = 1;
// The console's column and row counts are byte quotients.
constexpr int32_t kMostCells = 255;

// The window-relative rectangle erased, clamped to the clip window; nothing is recorded.
void subwindow_clear(Gd& g) {
    WindowState& w = g.d.win;
    const uint16_t mode = w.write_mode;
    w.write_mode = kWriteErase;
    box_clip_draw(g, w.sub_x1, w.sub_y1, w.sub_x2, w.sub_y2, true);
    w.write_mode = mode;
}

// The list drawn again into the closing sub-window (window-relative), cut a little wider than the
// rectangle so that its border lines come back whole.
void subwindow_regenerate(Gd& g) {
    WindowState& w = g.d.win;
    DisplayListState& dl = g.d.dl;
    const uint16_t unscaled = w.unscaled;
    const GridMask view_mask = dl.view_mask;
    w.unscaled = 0;
    view_mask_of_rect(g, w.sub_width, w.sub_height, w.sub_x1, w.sub_y1);
    if (subwindow_clip(g, int32_t(w.sub_x1) - 1, int32_t(w.sub_y1) - 1, int32_t(w.sub_x2) + 2,
                       int32_t(w.sub_y2) + 2))
        dl_regenerate(g);
    window_clip_restore(g);
    dl.view_mask = view_mask;
    w.unscaled = unscaled;
}

// Columns and rows of console cells in a width or height; false when the cell size is not set yet.
bool cells_in(int32_t pixels, uint16_t cell, int32_t& cells) {
    if (cell == 0) return false;
    cells = std::min(pixels / cell, kMostCells);
    return true;
}
}  // namespace

void subwindow_to_window(Gd& g) {
    WindowState& w = g.d.win;
    w.sub_x1 = wrap_s16(w.sub_x1 - w.origin_x);
    w.sub_y1 = wrap_s16(w.sub_y1 - w.origin_y);
    w.sub_x2 = wrap_s16(w.sub_x2 - w.origin_x);
    w.sub_y2 = wrap_s16(w.sub_y2 - w.origin_y);
}

void subwindow_to_screen(Gd& g) {
    WindowState& w = g.d.win;
    w.sub_x1 = wrap_s16(w.sub_x1 + w.origin_x);
    w.sub_y1 = wrap_s16(w.sub_y1 + w.origin_y);
    w.sub_x2 = wrap_s16(w.sub_x2 + w.origin_x);
    w.sub_y2 = wrap_s16(w.sub_y2 + w.origin_y);
}

bool subwindow_clip(Gd& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const WindowState& w = g.d.win;
    x1 = std::max<int32_t>(x1, w.clip_x1);
    y1 = std::max<int32_t>(y1, w.clip_y1);
    x2 = std::min<int32_t>(x2, w.clip_x2);
    y2 = std::min<int32_t>(y2, w.clip_y2);
    if (x1 > x2 || y1 > y2) return false;
    set_clip_window(g, int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2));
    return true;
}

void window_clip_restore(Gd& g) {
    const WindowState& w = g.d.win;
    set_clip_window(g, w.clip_x1, w.clip_y1, w.clip_x2, w.clip_y2);
}

void subwindow_undo(Gd& g) {
    DriverData& d = g.d;
    d.p.console_columns = d.picture.saved_columns;
    d.p.console_rows = d.picture.saved_rows;
    d.win.sub_x1 = d.win.sub_y1 = 0;
    d.p.subwindow_open = 0;
}

void gd_subwindow_open(Gd& g, pc::Regs& r) {
    DriverData& d = g.d;
    WindowState& w = d.win;
    if (d.p.subwindow_open != 0) {
        r.ax = kAlreadyOpen;
        return;
    }
    int16_t x1 = int16_t(r.bx), y1 = int16_t(r.cx), x2 = int16_t(r.dx), y2 = int16_t(r.si);
    if (!(x1 < x2)) std::swap(x1, x2);
    if (!(y1 < y2)) std::swap(y1, y2);
    if (x1 > w.clip_x2 || y1 > w.clip_y2) {
        r.ax = kBeyondWindow;
        return;
    }
    // A corner left of or above the window is taken at its edge, so the console never writes outside it.
    w.sub_x1 = std::max<int16_t>(x1, 0);
    w.sub_y1 = std::max<int16_t>(y1, 0);
    w.sub_x2 = std::min(x2, w.clip_x2);
    w.sub_y2 = std::min(y2, w.clip_y2);
    d.picture.saved_columns = d.p.console_columns;
    d.picture.saved_rows = d.p.console_rows;
    const int32_t width = int32_t(w.sub_x2) - w.sub_x1 + 1, height = int32_t(w.sub_y2) - w.sub_y1 + 1;
    int32_t columns = 0, rows = 0;
    if (!cells_in(width, d.p.cell_width, columns) || width <= d.p.cell_width ||
        !cells_in(height, d.p.cell_height, rows) || height < d.p.cell_height) {
        subwindow_undo(g);
        r.ax = kTooSmall;
        return;
    }
    w.sub_width = uint16_t(width);
    w.sub_height = uint16_t(height);
    d.p.console_columns = uint16_t(columns);
    d.p.console_rows = uint16_t(rows - 1);
    if (r.di != 0) {
        cursor_hide(g);
        subwindow_clear(g);
    }
    subwindow_to_screen(g);
    d.p.subwindow_open = 1;
    r.ax = kOpened;
}

void gd_subwindow_close(Gd& g, pc::Regs& r) {
    DriverData& d = g.d;
    if (d.p.subwindow_open == 0) {
        r.ax = 1;
        return;
    }
    subwindow_to_window(g);
    cursor_hide(g);
    if (r.bx != 0) subwindow_clear(g);
    if (d.p.list_on != 0) subwindow_regenerate(g);
    subwindow_undo(g);
    r.ax = 0;
}

}  // namespace gd
