// Activation (API code 0), deactivation (API code 1), graphics start (API code 2), the description
// (API code 54) and the screen reset of escape 29.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "driver/clients/tones.h"
#include "driver/core/handlers.h"
#include "driver/core/routine_calls.h"
#include "driver/core/variant.h"
#include "driver/display_list/display_list_lifecycle.h"
#include "driver/extension/ext_link.h"
#include "driver/files/config_file.h"
#include "driver/files/data_files.h"
#include "driver/screen/default_palette.h"
#include "driver/screen/icons.h"
#include "driver/screen/later_steps.h"
#include "driver/screen/menu_fields.h"
#include "driver/screen/panels.h"
#include "driver/screen/pixel_rows.h"
#include "driver/screen/screen_layout.h"
#include "driver/screen/windows.h"

namespace gd {

namespace {
template <size_t N>
void set_text(char (&field)[N], std::string_view text) {
    const size_t n = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), n);
    field[n] = 0;
}

// DISPDRIVE names the drive of the swap directory and of the save-area files.
void apply_dispdrive(Gd& g) {
    if (!config_find_key(g, "DISPDRIVE")) return;
    const char letter = char(uint8_t(g.d.config_value[0]) & 0xDF);
    if (letter < 'A' || letter > 'Z') return;
    g.d.dl.swap_path[0] = letter;
    g.d.save_area_name[0] = letter;
}
}  // namespace

// API code 0: activates the driver. AX = 0, BL = the interface number, BH = 0xA5, DX = the code segment;
// or the open hook's non-zero AX, with the driver active but int 7Ch not taken over.
void gd_open(Gd& g, pc::Regs& r) {
    DriverData& d = g.d;
    if (d.active == 1) {
        pc::Regs close = r;
        call_function(g, 1, close);
    }
    d.active = 1;
    d.p.full_screen_window = 0;
    d.window1_shown = 0;
    icon_states_clear(g);
    set_text(d.drvcfg_name, "DRVCFG.BIN");
    set_text(d.drvmenu_name, "DRVMENU.BIN");
    find_config_path(g);  // without CNF= the defaults stay
    apply_dispdrive(g);
    if (config_find_key(g, g.v.backend->font_key))
        backend_ops(g).font_load(g, GD_FIELD(config_value));  // a failed load leaves the built-in font
    drvmenu_read(g);
    drvcfg_read(g);
    if (uint16_t refused = backend_ops(g).board_open_hook(g)) {
        r.ax = refused;
        return;
    }
    scan_hook(g);
    ext7e_detect(g, false);
    d.p.menu_row_switch = 0;
    r.ax = 0;
    r.bx = uint16_t(0xA500 | d.interface_number);
    r.dx = g.cs;
}

// API code 1: deactivates the driver. AX = 0.
void gd_close(Gd& g, pc::Regs& r) {
    DriverData& d = g.d;
    if (d.p.clear_at_close != 0 && (d.p.close_clear_bits & 1)) {
        // The screen goes to colour 0 whatever the background and the colour mask are.
        const uint16_t background = d.p.screen_background, mask = d.desc.colour_mask;
        d.p.screen_background = 0;
        d.desc.colour_mask = 1;
        backend_ops(g).draw_clear_screen(g);
        d.p.screen_background = background;
        d.desc.colour_mask = mask;
    }
    dl_shutdown(g);
    pulldown_forget(g);
    area_release_all(g);
    scan_unhook(g);
    backend_ops(g).drawing_lock_on(g);
    backend_ops(g).board_close_hook(g);
    d.p.overlay_mode = 0;
    ext7e_close(g);  // the int 7Eh link is off
    d.active = 0;
    r.ax = 0;
}

// API code 2: starts the board and the screen. AX = 0, or the board initialisation's non-zero result (the
// lock and the palette then stay as they were). Output codes stay refused until API code 3.
void gd_open_graphics(Gd& g, pc::Regs& r) {
    DriverData& d = g.d;
    calibrate_delay(g);
    d.p.menu_rows = 25;
    if (uint16_t failed = backend_ops(g).board_init(g)) {
        r.ax = failed;
        return;
    }
    backend_ops(g).drawing_lock_off(g);
    palette_default(g);
    backend_ops(g).draw_clear_screen(g);
    panels_draw(g);
    ext7e_detect(g, true);  // again: the extension gets the plane size just computed
    d.p.class_word = 0x8000;
    if (d.p.overlay_mode == 0) {
        backend_ops(g).drawing_lock_on(g);
    } else {
        d.overlay_area_beneath = 0;
        d.overlay_area_kept = 0;
        select_window(g, 1);
        d.window1_shown = 1;
    }
    r.ax = 0;
}

// API code 54: DX:AX = the far address of the driver's description.
void gd_get_description(Gd& g, pc::Regs& r) {
    r.ax = GD_FIELD(desc);
    r.dx = g.ds;
}

// Escape 29: the screen set up again without touching the board, then the current window cleared.
void gd_reset_screen(Gd& g, pc::Regs& r) {
    layout_reset(g);
    backend_ops(g).draw_clear_screen(g);
    panels_draw(g);
    pc::Regs clear = r;
    call_function(g, 5, clear);
}

}  // namespace gd
