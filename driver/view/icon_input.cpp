#include "driver/view/icon_input.h"

#include <cstring>

#include "driver/clients/host_link.h"
#include "driver/core/routine_calls.h"
#include "driver/core/routine_id.h"
#include "driver/screen/cursor.h"
#include "driver/screen/field_table.h"
#include "driver/screen/icons.h"
#include "driver/view/menus.h"
#include "driver/view/pointer_readers.h"

namespace gd {

namespace {
constexpr uint16_t kArrowCursor = 0x10, kMenuCursor = 0x20;
enum IconKind : uint16_t { kCommandIcon = 1, kParameterIcon = 2, kMenuLetterIcon = 3, kTextIcon = 4 };

bool over_icon_bars(Gd& g) {
    const uint16_t panel = g.d.p.pointer_panel;
    return panel == kIconRowPanel || panel == kIconColumnPanel;
}

void hand_to_quarn(Gd& g, uint16_t code) { host_call(g, {kHostHandBack, code, 0, 0}); }
}  // namespace

void icon_hover(Gd& g) {
    const InputState& in = g.d.input;
    const uint16_t n = over_icon_bars(g) ? icon_at_point(g, in.pointer_x, in.pointer_y) : 0;
    if (n == 0) return icon_highlight_off(g, true);
    if (n != icon_highlighted(g)) {
        icon_highlight_off(g, true);
        icon_highlight(g, n);
        g.d.p.icon_hover = n;
        icon_status_text(g, n);
    }
    if (in.last_event == g.d.host.event_select) icon_hover_click(g, n);
}

void icon_hover_click(Gd& g, uint16_t n) {
    ParamWords& p = g.d.p;
    const IconDescription desc = icon_record(g, n).desc;
    const uint16_t mode = g.d.input.mode;
    switch (desc.kind) {
    case kMenuLetterIcon:
        g.d.icons.menu_letter = uint8_t(desc.command);
        if (p.actions_may_run == 1) {
            icon_menu_action(g);
        } else {
            g.d.deferred_action = shared_routine(ActionId::icon_menu_action);
            p.pending_action = 1;
        }
        break;
    case kTextIcon:
        if (mode != kInputMenu) return;
        std::memcpy(g.d.icons.last_text, desc.text, sizeof desc.text);
        hand_to_quarn(g, p.icon_click_code_kind4);
        break;
    case kCommandIcon:
        if (mode != kInputDrawing) return;
        hand_to_quarn(g, desc.command);
        break;
    case kParameterIcon:
        if (mode != kInputMenu) return;
        p.icon_command = desc.command;
        p.icon_second_parameter = desc.second_param;
        hand_to_quarn(g, p.icon_click_code_kind2);
        break;
    default:
        return;
    }
    icon_highlight_off(g, true);
    g.d.input.last_event = g.d.host.event_move;
    wait_release(g);
}

void icon_menu_action(Gd& g) {
    cursor_hide(g);
    menu_run_action(g, g.d.icons.menu_letter);
    host_call(g, {kHostNotify, 0, 0, 0});
}

void menu_cursor_step(Gd& g) {
    ParamWords& p = g.d.p;
    const InputState& in = g.d.input;
    const uint16_t cursor_type = p.cursor_type, pick_box = p.pick_box_on;
    p.pick_box_on = 0;
    p.cursor_type = kMenuCursor;
    cursor_draw_at(g, in.pointer_x, in.pointer_y);
    if (g.d.pulldown_area == 0) {
        icon_hover(g);
        field_at_pointer(g, in.pointer_x, in.pointer_y);
    }
    p.cursor_type = cursor_type;
    p.pick_box_on = pick_box;
}

void gd_icon_pick(Gd& g, pc::Regs& r) {
    ParamWords& p = g.d.p;
    InputState& in = g.d.input;
    const uint16_t cursor_type = p.cursor_type, pick_box = p.pick_box_on, mode = in.mode;
    const uint16_t write_mode = g.d.win.write_mode, colour = g.d.win.colour;
    in.mode = kInputIconPick;
    cursor_hide(g);
    p.pick_box_on = 0;
    p.cursor_type = kArrowCursor;
    icon_highlight_off(g, false);
    uint16_t result = 0;
    for (;;) {
        // Without Quarn's callback there is no event: the pick ends as on an abort.
        const PointerSample s = pointer_step(g);
        if (!s.present) break;
        cursor_draw_at(g, s.x, s.y);
        if (s.event == g.d.host.event_abort) break;
        const uint16_t n = icon_at_point(g, s.x, s.y);
        if (n == 0) {
            icon_highlight_off(g, false);
            continue;
        }
        if (n != icon_highlighted(g)) {
            icon_highlight_off(g, false);
            icon_highlight(g, n);
            p.icon_hover = n;
        }
        if (pointer_is_move(g, s)) continue;
        if (s.event == g.d.host.event_select) result = icon_position(g, n);
        break;
    }
    p.icon_command = result;
    cursor_hide(g);
    icon_highlight_off(g, false);
    wait_release(g);
    p.cursor_type = cursor_type;
    p.pick_box_on = pick_box;
    g.d.win.write_mode = write_mode;
    g.d.win.colour = colour;
    in.mode = mode;
    r.ax = result;
    r.dx = 0;
}

}  // namespace gd
