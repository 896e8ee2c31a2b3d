#include "driver/view/input_notify.h"

#include "driver/clients/host_link.h"
#include "driver/clients/tones.h"
#include "driver/core/routine_id.h"
#include "driver/core/routines.h"
#include "driver/files/pcx_writer.h"
#include "driver/screen/cursor.h"
#include "driver/view/deferred_actions.h"
#include "driver/view/file_name_prompt.h"
#include "driver/screen/icons.h"
#include "driver/view/icon_input.h"
#include "driver/view/pointer_readers.h"
#include "driver/view/view_arith.h"
#include "driver/view/view_interactive.h"

namespace gd {

namespace {
constexpr uint16_t kInputModeParam = 22;
constexpr uint16_t kAreaWidthQuery = 6, kAreaHeightQuery = 7;
constexpr uint16_t kBitmapCursor = 0x10;
constexpr uint16_t kHandedBack = 0xFFFF;

bool pulldown_open(const Gd& g) { return g.d.pulldown_area != 0; }
bool low_bytes_equal(uint16_t a, uint16_t b) { return (a & 0xFF) == (b & 0xFF); }

// A position Quarn is to use: area-relative, kept as the last area position, mapped through the view.
void answer_mapped(Gd& g, pc::Regs& r, uint16_t event, int16_t x, int16_t y) {
    host_to_area(g, x, y);
    g.d.input.area_x = x;
    g.d.input.area_y = y;
    pointer_to_view_host(g, x, y);
    r.ax = 0;
    r.bx = event;
    r.cx = uint16_t(x);
    r.dx = uint16_t(y);
}

// The last position that was inside the drawing area, mapped through the view.
void answer_last_area(Gd& g, pc::Regs& r, uint16_t event) {
    int16_t x = g.d.input.area_x, y = g.d.input.area_y;
    pointer_to_view_host(g, x, y);
    r.ax = 0;
    r.bx = event;
    r.cx = uint16_t(x);
    r.dx = uint16_t(y);
}

// The digitizer menu button: the DISPLAYLIST menu as the deferred action, then one more event for Quarn.
void menu_button(Gd& g, pc::Regs& r) {
    InputState& in = g.d.input;
    if (in.mode == kInputInitial || g.d.win.unscaled != 0 || g.d.p.subwindow_open != 0) return;
    if (r.bx == g.d.host.event_fourth && in.mode != kInputDrawing) return;
    if (wait_release(g) != 0) return;
    g.d.deferred_action = shared_routine(ActionId::menu_displaylist);
    host_call(g, {kHostNotify, 0, 0, 0});
    defer_action(g, g.d.deferred_action);
    const HostRegs next = host_call(g, {kHostPointerEvent, 0, 0, 0});
    if (in.mode == kInputDrawing) return answer_mapped(g, r, next.bx, int16_t(next.cx), int16_t(next.dx));
    r.ax = next.ax;
    r.bx = next.bx;
    r.cx = next.cx;
    r.dx = next.dx;
}

// Drawing mode: the cursor type and pick box of the drawing area kept while the pointer is elsewhere; over
// the panels the bitmap cursor, icon hover, autopan and the menu row; Quarn always gets an area position.
void drawing_mode_pointer(Gd& g, pc::Regs& r) {
    InputState& in = g.d.input;
    ParamWords& p = g.d.p;
    if (p.subwindow_open != 0) return answer_mapped(g, r, r.bx, int16_t(r.cx), int16_t(r.dx));
    const PointerSample s = pointer_track(g, r.bx, int16_t(r.cx), int16_t(r.dx));
    if (p.pointer_panel == kDrawingAreaPanel) {
        if (in.previous_panel != kDrawingAreaPanel) {
            cursor_hide(g);
            in.previous_panel = kDrawingAreaPanel;
            p.cursor_type = in.saved_cursor_type;
            p.pick_box_on = in.saved_pick_box;
        }
        return answer_mapped(g, r, r.bx, int16_t(r.cx), int16_t(r.dx));
    }
    if (in.previous_panel == kDrawingAreaPanel && p.pick_box_on != 0) {
        cursor_hide(g);
        in.previous_panel = p.pointer_panel;
        in.saved_cursor_type = p.cursor_type;
        in.saved_pick_box = p.pick_box_on;
        p.pick_box_on = 0;
    }
    const uint16_t mode = g.d.win.write_mode, colour = g.d.win.colour;
    p.cursor_type = kBitmapCursor;
    cursor_draw_at(g, s.x, s.y);
    icon_hover(g);
    autopan_check(g);
    menu_row_at_pointer(g, s.x, s.y);
    g.d.win.write_mode = mode;
    g.d.win.colour = colour;
    answer_last_area(g, r, in.last_event);
}

void pointer_notification(Gd& g, pc::Regs& r) {
    InputState& in = g.d.input;
    if (r.si != 0) {
        r.ax = r.si;
        return;
    }
    if (in.mode == kInputInitial) {
        int16_t x = int16_t(r.cx), y = int16_t(r.dx);
        host_to_area(g, x, y);
        r.ax = 0;
        r.cx = uint16_t(x);
        r.dx = uint16_t(y);
        return;
    }
    if (in.mode == kInputIgnored) return;
    bool to_menu_step = false;
    if (in.icons_repaint != 0) {
        if (pulldown_open(g)) {
            to_menu_step = true;
        } else {
            icon_paint_all(g);
            in.icons_repaint = 0;
        }
    }
    if (!to_menu_step) {
        in.last_event = r.bx;
        if (!pulldown_open(g) && r.bx == g.d.cfg.digitizer_button) return menu_button(g, r);
        if (in.mode == kInputDrawing) return drawing_mode_pointer(g, r);
    }
    if (in.mode != kInputMenu) return;
    const PointerSample s = pointer_track(g, r.bx, int16_t(r.cx), int16_t(r.dx));
    menu_cursor_step(g);
    menu_row_at_pointer(g, s.x, s.y);
    r.ax = 0;
}

void size_query(Gd& g, pc::Regs& r) {
    if (r.bx != kAreaWidthQuery && r.bx != kAreaHeightQuery) return;
    r.ax = r.si;
    r.si = uint16_t(r.bx == kAreaWidthQuery ? g.d.host.area_width : g.d.host.area_height);
}

void mode_change(Gd& g, pc::Regs& r) {
    InputState& in = g.d.input;
    if (r.bx != kInputModeParam || r.cx == in.mode) return;
    in.mode = r.cx;
    if (in.mode == kInputInitial) return;
    if (in.mode == kInputMenu && g.d.p.drawing_lock == 0) {
        cursor_hide(g);
        g.d.p.pick_box_on = 0;
    }
    in.icons_repaint = 1;
}

void key_notification(Gd& g, pc::Regs& r) {
    r.ax = r.si;
    if (g.d.input.mode == kInputInitial) return;
    if (!low_bytes_equal(r.si, g.d.p.menu_key)) return;
    menu_by_key(g);
    r.ax = 0;
}

// The two hard-copy keys: the whole screen, or a rectangle dragged on it, written as a PCX file under the
// name edited on the status line. True when the key was one of them.
bool hardcopy_keys(Gd& g, uint16_t key) {
    ScreenRect rect{0, 0, int16_t(g.d.desc.xmax), int16_t(g.d.desc.ymax)};
    if (key == g.d.cfg.hardcopy_key2) {
        const auto chosen = select_rectangle(g);
        if (!chosen) return true;
        rect = *chosen;
    } else if (key != g.d.cfg.hardcopy_key1) {
        return false;
    }
    prompt_file_name(g);
    tone_beep(g);
    pcx_write(g, rect, g.data_ptr(GD_FIELD(path_buffer)));  // a failed write still beeps twice
    tone_beep(g);
    return true;
}

// The action of the first hotkey slot holding the key; 0 for none.
uint16_t hotkey_lookup(const Gd& g, uint16_t key) {
    for (uint16_t slot = 0; slot < kHotkeySlots; ++slot)
        if (g.d.cfg.hotkey_codes[slot] == key) return hotkey_action(slot);
    return 0;
}

void key_event(Gd& g, pc::Regs& r) {
    InputState& in = g.d.input;
    if (r.si == 0) {
        r.ax = 0;
        return;
    }
    if (in.mode == kInputInitial) {
        r.ax = r.si;
        return;
    }
    // Without a callback there is no key to read: Quarn keeps it.
    if (g.d.host.registered == 0) {
        r.ax = kHandedBack;
        return;
    }
    const uint16_t key = host_call(g, {kHostReadKey, 0, 0, 0}).ax;
    r.ax = 0;
    const bool list_on = g.d.p.list_on != 0;
    if (list_on && !pulldown_open(g) && low_bytes_equal(key, g.d.p.menu_key)) return menu_by_key(g);
    if (key == 0 || hardcopy_keys(g, key)) return;
    if (list_on && in.mode == kInputDrawing && (g.d.cfg.hotkeys & 1) != 0 && !pulldown_open(g)) {
        if (const uint16_t action = hotkey_lookup(g, key)) return defer_action(g, action);
    }
    host_call(g, {kHostHandBack, key, 0, 0});
    r.ax = kHandedBack;
}
}  // namespace

InputState initial_input_state() {
    InputState in{};
    in.mode = kInputInitial;
    in.previous_panel = kDrawingAreaPanel;
    in.fields.end = kFieldTableEnd;
    return in;
}

void gd_input(Gd& g, pc::Regs& r) {
    switch (r.di) {
    case 3: return pointer_notification(g, r);
    case 4: return size_query(g, r);
    case 5: return mode_change(g, r);
    case 6: return key_notification(g, r);
    case 7: return key_event(g, r);
    default: r.ax = r.si; return;
    }
}

}  // namespace gd
