// The overlay functions (API codes 81 to 103, 106 and 107): Quarn draws and writes into window 1, the
// overlay text window, while window 0 stays current for everything else. Each runs the stage of the code it
// mirrors in window-1 pixels: no view transform, no clipping, nothing recorded. Codes 104 and 105 are the
// variable table's.
#include "driver/primitives/overlay_codes.h"

#include "driver/core/word_arith.h"
#include "driver/drawing/draw_stages.h"
#include "driver/primitives/block_copy.h"
#include "driver/screen/console.h"
#include "driver/screen/cursor.h"
#include "driver/screen/later_steps.h"
#include "driver/screen/menu_fields.h"
#include "driver/screen/save_areas.h"
#include "driver/screen/windows.h"

namespace gd {

namespace {
constexpr uint16_t kNoArea = 0xFFFF;

int16_t s16(uint16_t v) { return int16_t(v); }

// A corner of window 1 as an absolute screen pixel; one far off stays off the screen.
int16_t on_screen(int16_t v, int16_t origin) { return clamp_s16(int32_t(v) + origin); }
}  // namespace

// API code 81: a dot at BX, CX.
void gd_ovl_dot(Gd& g, pc::Regs& r) {
    overlay_frame(g, [&] { dot_out(g, s16(r.bx), s16(r.cx)); });
}

// API code 82: a circle about BX, CX of radius DX in style SI (7 a filled disc).
void gd_ovl_circle(Gd& g, pc::Regs& r) {
    overlay_frame(g, [&] {
        g.d.p.line_style = r.si;
        circle_out(g, s16(r.bx), s16(r.cx), s16(r.dx), r.si);
    });
}

// API code 84: a line from BX, CX to DX, SI in style DI (a style beyond the table is solid).
void gd_ovl_line(Gd& g, pc::Regs& r) {
    overlay_frame(g, [&] {
        g.d.p.line_style = r.di;
        line_out(g, s16(r.bx), s16(r.cx), s16(r.dx), s16(r.si), r.di);
    });
}

// API code 85: a rectangle with corners BX, CX and DX, SI, filled when DI is not 0 (whatever FILL says).
void gd_ovl_box(Gd& g, pc::Regs& r) {
    overlay_frame(g, [&] { box_out(g, s16(r.bx), s16(r.cx), s16(r.dx), s16(r.si), r.di != 0); });
}

// API code 88: the graphics cursor at BX, CX of window 1, without the pick box from now on.
void gd_ovl_cursor(Gd& g, pc::Regs& r) {
    overlay_frame(g, [&] {
        if (g.d.p.pick_box_on != 0) cursor_off(g);
        g.d.p.pick_box_on = 0;
        cursor_place_rel(g, s16(r.bx), s16(r.cx));
    });
}

// API code 89: the graphics cursor removed.
void gd_ovl_cursor_off(Gd& g, pc::Regs& r) {
    overlay_frame(g, [&] { gd_cursor_off(g, r); });
}

// API code 90: BX row, CX column, SI character, DL attribute: one cell of window 1's text grid.
void gd_ovl_console_char(Gd& g, pc::Regs& r) {
    overlay_frame(g, [&] { console_char_draw(g, s16(r.bx), s16(r.cx), uint8_t(r.si), r.dl()); });
}

// API codes 91, 92 and 93: window 1's text cursor read, moved and shaped.
void gd_ovl_get_text_cursor(Gd& g, pc::Regs& r) {
    overlay_frame(g, [&] { gd_get_text_cursor(g, r); });
}
void gd_ovl_set_text_cursor(Gd& g, pc::Regs& r) {
    overlay_frame(g, [&] { gd_set_text_cursor(g, r); });
}
void gd_ovl_text_cursor_shape(Gd& g, pc::Regs& r) {
    overlay_frame(g, [&] { gd_text_cursor_shape(g, r); });
}

// API code 94: a filled triangle BX, CX; DX, SI; DI, ES.
void gd_ovl_triangle(Gd& g, pc::Regs& r) {
    overlay_frame(g, [&] {
        triangle_out(g, {s16(r.bx), s16(r.cx)}, {s16(r.dx), s16(r.si)}, {s16(r.di), s16(r.es)});
    });
}

// API code 97: the screen under BX, CX to DX, SI of window 1 saved; AX = the handle, or 0xFFFF. Only an
// area that was saved counts among the overlay's saves.
void gd_ovl_area_save(Gd& g, pc::Regs& r) {
    overlay_frame(g, [&] {
        const WindowState& w = g.d.win;
        r.ax = area_save(g, on_screen(s16(r.bx), w.origin_x), on_screen(s16(r.cx), w.origin_y),
                         on_screen(s16(r.dx), w.origin_x), on_screen(s16(r.si), w.origin_y));
        if (r.ax != kNoArea) ++g.d.overlay_saves;
    });
}

// API code 98: the area of handle BX put back and given up (API code 76, then 75). Only an area that was
// released counts off the overlay's saves, which never go below 0.
void gd_ovl_area_drop(Gd& g, pc::Regs& r) {
    overlay_frame(g, [&] {
        const uint16_t held = g.d.save_areas.count;
        gd_area_restore(g, r);
        gd_area_release(g, r);
        if (g.d.save_areas.count < held && g.d.overlay_saves > 0) --g.d.overlay_saves;
    });
}

// API code 99: the area of handle BX put back; it stays saved.
void gd_ovl_area_restore(Gd& g, pc::Regs& r) {
    overlay_frame(g, [&] { gd_area_restore(g, r); });
}

// API codes 100 and 101: the frame alone.
void gd_ovl_frame_only(Gd& g, pc::Regs&) {
    overlay_frame(g, [] {});
}

// API code 103: a bevel circle about BX, CX of radius DX; SI not 0 exchanges the light and dark colours.
void gd_ovl_bevel_circle(Gd& g, pc::Regs& r) {
    overlay_frame(g, [&] { bevel_circle(g, s16(r.bx), s16(r.cx), s16(r.dx), r.si != 0); });
}

// API codes 106 and 107: the block copy's source and destination in window 1 (codes 40 and 41).
void gd_ovl_copy_source(Gd& g, pc::Regs& r) {
    overlay_frame(g, [&] { gd_copy_source(g, r); });
}
void gd_ovl_copy_block(Gd& g, pc::Regs& r) {
    overlay_frame(g, [&] { gd_copy_block(g, r); });
}

}  // namespace gd
