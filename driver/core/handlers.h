#pragma once
#include "driver/core/gd.h"
#include "pc/core/regs.h"

namespace gd {

// Far-entry handlers and the routines they share. Each takes the caller's registers as the far entry
// hands them on (AX = BP = 2 x code, DS = driver data) and leaves its results in them.

// resident/far_entry.cpp
void gd_far_entry(Gd& g, pc::Regs& r);
void trace_refused(Gd& g, pc::Regs& r);

// resident/tsr.cpp: the int 79h service: discovery (any AX) and the de-install request (AX = 1001)
void tsr_int79_handler(Gd& g, pc::Regs& r);

// resident/small_handlers.cpp
void gd_nop(Gd& g, pc::Regs& r);
void gd_minus_one(Gd& g, pc::Regs& r);
void gd_spare_flag_set(Gd& g, pc::Regs& r);
void gd_spare_flag_clear(Gd& g, pc::Regs& r);

// resident/escape.cpp
void gd_escape(Gd& g, pc::Regs& r);
void gd_esc_unused(Gd& g, pc::Regs& r);
void gd_escape_board_hook(Gd& g, pc::Regs& r);
bool gd_is_direct_escape(Gd& g, const pc::Regs& r);

// view/redraw_escape.cpp: escape 4, the view regenerated over the present picture; AX = 0xFFFF
void gd_esc_draw(Gd& g, pc::Regs& r);

// activation/param_table.cpp
void gd_param_address(Gd& g, pc::Regs& r);
void gd_get_param(Gd& g, pc::Regs& r);
void gd_set_real_param(Gd& g, pc::Regs& r);
void gd_set_param(Gd& g, pc::Regs& r);

// activation/overlay_params.cpp: API codes 104 and 105, the variable table in window 1
void gd_ovl_get_param(Gd& g, pc::Regs& r);
void gd_ovl_set_param(Gd& g, pc::Regs& r);

// activation/activation.cpp
void gd_open(Gd& g, pc::Regs& r);
void gd_close(Gd& g, pc::Regs& r);
void gd_open_graphics(Gd& g, pc::Regs& r);
void gd_get_description(Gd& g, pc::Regs& r);
void gd_reset_screen(Gd& g, pc::Regs& r);

// screen/window_codes.cpp
void gd_resume(Gd& g, pc::Regs& r);
void gd_suspend(Gd& g, pc::Regs& r);
void gd_clear_window(Gd& g, pc::Regs& r);
void gd_clear_screen(Gd& g, pc::Regs& r);

// screen/panels.cpp
void gd_redraw_layout(Gd& g, pc::Regs& r);

// clients/host_link.cpp
void gd_set_host_callback(Gd& g, pc::Regs& r);

// screen/palette_codes.cpp: API codes 32 (BL index; CL, CH, DL red, green, blue) and 33 (BX index, ES:SI rgb)
void gd_set_palette_entry(Gd& g, pc::Regs& r);
void gd_get_palette_entry(Gd& g, pc::Regs& r);

// screen/icon_escapes.cpp: escapes 56-62 and 64, the icon bars (block at ES:SI; AX, DX results)
void gd_icon_define(Gd& g, pc::Regs& r);
void gd_icon_delete(Gd& g, pc::Regs& r);
void gd_icon_draw_image(Gd& g, pc::Regs& r);
void gd_icon_clear(Gd& g, pc::Regs& r);
void gd_icon_show(Gd& g, pc::Regs& r);
void gd_icon_hide(Gd& g, pc::Regs& r);
void gd_icon_set_directory(Gd& g, pc::Regs& r);
void gd_icon_get_text(Gd& g, pc::Regs& r);

// clients/tones.cpp
void gd_tone_on(Gd& g, pc::Regs& r);
void gd_tone_off(Gd& g, pc::Regs& r);
void gd_delay(Gd& g, pc::Regs& r);

}  // namespace gd
