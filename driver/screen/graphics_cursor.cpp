// The graphics cursor: a crosshair over the window, a small cross, a gap cross with a centre dot, the pick
// box alone, or a bitmap cursor through the back-end's hooks, each with the pick box when it is on. Line
// cursors are XOR overlays (drawn again, they are gone); the bitmap cursor saves the pixels beneath it.
#include "driver/screen/cursor.h"

#include "driver/drawing/draw_stages.h"
#include "driver/core/routine_calls.h"
#include "driver/core/variant.h"
#include "driver/drawing/view_transform.h"
#include "driver/core/write_modes.h"
#include "driver/screen/windows.h"

namespace gd {

namespace {
constexpr uint8_t kCrosshairCode = 1, kSmallCrossCode = 2, kGapCrossCode = 4, kPickBoxCode = 8, kBitmapCode = 16;
constexpr uint16_t kNoPickBox = 0xFFFF;

int16_t add16(int32_t a, int32_t b) { return int16_t(uint16_t(a + b)); }

// The code a cursor type is shown with; 0 for the types that have no cursor of their own (3, 5, 6, 7
// and 128 up), which show nothing.
uint8_t shown_code(uint16_t type) {
    if (type == 0) return kCrosshairCode;
    if (type >= 128) return 0;
    const uint8_t code = uint8_t(2 * type);
    const bool line_kind = code == kSmallCrossCode || code == kGapCrossCode || code == kPickBoxCode;
    return line_kind || code >= kBitmapCode ? code : 0;
}

void line(Gd& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t style) {
    WorkPoints& w = g.d.work;
    w.x1 = int16_t(x1);
    w.y1 = int16_t(y1);
    w.x2 = int16_t(x2);
    w.y2 = int16_t(y2);
    cursor_line(g, style);
}

void xor_colours(Gd& g, uint16_t colour) {
    backend_ops(g).acrtc_set_colours(g, kWriteXor, colour, g.d.p.background_colour);
}

// The pick box's half side in screen pixels at the current zoom, or none while it is not drawn.
uint16_t pick_box_half(const Gd& g) {
    if (g.d.input.action_running != 0 || g.d.p.pick_box_on == 0) return kNoPickBox;
    const uint16_t shift = g.d.view.current_shift & 15;
    return uint16_t((g.d.p.pick_aperture >> shift) >> 1);
}

void pick_box_draw(Gd& g, int16_t x, int16_t y, uint16_t e) {
    if (e == kNoPickBox) return;
    xor_colours(g, g.d.p.pick_box_colour);
    const int32_t x1 = x - e, y1 = y - e, x2 = x + e, y2 = y + e;
    line(g, x1, y1, x2, y1, 0);
    line(g, x2, y1, x2, y2, 0);
    line(g, x1, y2, x2, y2, 0);
    line(g, x1, y1, x1, y2, 0);
}

void hook(Gd& g, uint16_t routine) {
    pc::Regs r = g.call_regs(0);
    call_hook(g, routine, r);
}

// The line shapes, drawn once to show and once more to remove.
void line_shape(Gd& g, uint8_t code, int16_t x, int16_t y) {
    const ParamWords& p = g.d.p;
    const WindowState& win = g.d.win;
    switch (code) {
    case kCrosshairCode:
        xor_colours(g, p.crosshair_colour);
        line(g, x, win.origin_y, x, win.origin_y + win.clip_y2, p.crosshair_style);
        line(g, win.origin_x, y, win.origin_x + win.clip_x2, y, p.crosshair_style);
        break;
    case kSmallCrossCode: {
        const int32_t w = p.small_cross_width, h = p.small_cross_height;
        xor_colours(g, p.small_cross_colour);
        line(g, x - w / 2, y, x - w / 2 + w, y, p.small_cross_style);
        line(g, x, y - h / 2, x, y - h / 2 + h, p.small_cross_style);
        break;
    }
    case kGapCrossCode: {
        const int32_t w2 = p.gap_cross_width >> 1, w4 = w2 >> 1, h2 = p.gap_cross_height >> 1, h4 = h2 >> 1;
        xor_colours(g, p.gap_cross_colour);
        line(g, x - w2, y, x - w2 + w4, y, p.gap_cross_style);
        line(g, x + w4, y, x + w2, y, p.gap_cross_style);
        line(g, x, y - h2, x, y - h2 + h4, p.gap_cross_style);
        line(g, x, y + h4, x, y + h2, p.gap_cross_style);
        xor_colours(g, p.gap_cross_dot_colour);
        g.d.work.x1 = x;
        g.d.work.y1 = y;
        backend_ops(g).draw_dot(g);
        break;
    }
    default: break;
    }
}

void cursor_draw_shape(Gd& g, uint8_t code, int16_t x, int16_t y) {
    CursorState& c = g.d.graphics_cursor;
    if (code >= kBitmapCode) {
        hook(g, g.d.hooks.cursor_on);
        hook(g, g.d.hooks.board_sync);
    } else {
        line_shape(g, code, x, y);
    }
    c.shown_pick = pick_box_half(g);
    pick_box_draw(g, x, y, c.shown_pick);
}

void cursor_remove(Gd& g);

// A cursor shown over window 1 by the overlay code 88 is removed over window 1, whichever is current, so
// that its XOR lines fall where they were drawn.
void cursor_remove_in_its_window(Gd& g) {
    const uint16_t current = g.d.current_window;
    select_window(g, g.d.graphics_cursor.shown_window);
    cursor_remove(g);
    select_window(g, current);
}

// The shown cursor removed: the pick box it was drawn with, and its shape.
void cursor_remove(Gd& g) {
    CursorState& c = g.d.graphics_cursor;
    if (c.shown_code == 0) return;
    if (c.shown_window != g.d.current_window) return cursor_remove_in_its_window(g);
    const int16_t x = c.shown_x, y = c.shown_y;
    pick_box_draw(g, x, y, c.shown_pick);
    if (c.shown_code >= kBitmapCode) {
        hook(g, g.d.hooks.cursor_off);
    } else {
        line_shape(g, c.shown_code, x, y);
    }
    c.shown_code = 0;
}
}  // namespace

void cursor_place(Gd& g, int16_t x, int16_t y) {
    CursorState& c = g.d.graphics_cursor;
    g.d.cursor_x = x;
    g.d.cursor_y = y;
    const uint8_t code = shown_code(g.d.p.cursor_type);
    if (c.shown_code != 0) {
        if (c.shown_code == code && c.shown_x == x && c.shown_y == y && c.shown_window == g.d.current_window) return;
        cursor_remove(g);
    }
    if (code == 0) return;
    c.shown_code = code;
    c.shown_window = g.d.current_window;
    c.shown_x = x;
    c.shown_y = y;
    cursor_draw_shape(g, code, x, y);
}

void cursor_draw_at(Gd& g, int16_t x, int16_t y) {
    if (g.d.p.pick_box_on != 0) cursor_remove(g);
    cursor_place(g, x, y);
}

void cursor_place_rel(Gd& g, int16_t x, int16_t y) {
    cursor_place(g, add16(x, g.d.win.origin_x), add16(y, g.d.win.origin_y));
}

void cursor_off(Gd& g) { cursor_remove(g); }

void cursor_hide(Gd& g) {
    CursorState& c = g.d.graphics_cursor;
    if (c.shown_code == 0) {
        c.hidden = 0;
        return;
    }
    c.hidden_x = c.shown_x;
    c.hidden_y = c.shown_y;
    g.d.pick_box_shown = g.d.p.pick_box_on;
    cursor_remove(g);
    c.hidden = 1;
}

void cursor_show(Gd& g) {
    CursorState& c = g.d.graphics_cursor;
    if (c.hidden == 0) return;
    c.hidden = 0;
    g.d.p.pick_box_on = g.d.pick_box_shown;
    cursor_place(g, c.hidden_x, c.hidden_y);
}

void gd_cursor(Gd& g, pc::Regs& r) {
    if (r.bx == 0 && r.cx == 0) return;
    ClipPoint p{int16_t(r.bx), int16_t(r.cx)};
    list_to_screen_1(g, p);
    cursor_place_rel(g, p.x, p.y);
}

void gd_cursor_off(Gd& g, pc::Regs&) { cursor_remove(g); }

}  // namespace gd
