#pragma once
#include "driver/core/gd.h"
#include "pc/core/regs.h"

namespace gd {

// The overlay functions in window-1 pixels, each as the code it mirrors takes its registers: 81 dot (8),
// 82 circle (13), 84 line (15), 85 box (17, DI fills), 88 and 89 the graphics cursor (22, 23), 90 a text
// cell (42), 91 to 93 the text cursor (43 to 45), 94 filled triangle (47), 97 save (74), 98 restore and
// release (76, 75), 99 restore (76), 100 and 101 nothing but the frame, 103 a bevel circle, 106 and 107 the
// block copy (40, 41).
void gd_ovl_dot(Gd& g, pc::Regs& r);
void gd_ovl_circle(Gd& g, pc::Regs& r);
void gd_ovl_line(Gd& g, pc::Regs& r);
void gd_ovl_box(Gd& g, pc::Regs& r);
void gd_ovl_cursor(Gd& g, pc::Regs& r);
void gd_ovl_cursor_off(Gd& g, pc::Regs& r);
void gd_ovl_console_char(Gd& g, pc::Regs& r);
void gd_ovl_get_text_cursor(Gd& g, pc::Regs& r);
void gd_ovl_set_text_cursor(Gd& g, pc::Regs& r);
void gd_ovl_text_cursor_shape(Gd& g, pc::Regs& r);
void gd_ovl_triangle(Gd& g, pc::Regs& r);
void gd_ovl_area_save(Gd& g, pc::Regs& r);
void gd_ovl_area_drop(Gd& g, pc::Regs& r);
void gd_ovl_area_restore(Gd& g, pc::Regs& r);
void gd_ovl_frame_only(Gd& g, pc::Regs& r);
void gd_ovl_bevel_circle(Gd& g, pc::Regs& r);
void gd_ovl_copy_source(Gd& g, pc::Regs& r);
void gd_ovl_copy_block(Gd& g, pc::Regs& r);

}  // namespace gd
