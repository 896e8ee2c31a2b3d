#include "driver/view/deferred_actions.h"

#include <array>

#include "driver/clients/host_link.h"
#include "driver/core/routine_calls.h"
#include "driver/core/routine_id.h"
#include "driver/screen/cursor.h"

namespace gd {

namespace {
// The routine of each hotkey slot.
constexpr std::array<ActionId, kHotkeySlots> kHotkeyActions{
    ActionId::zoom_all,
    ActionId::zoom_window,
    ActionId::zoom_in,
    ActionId::zoom_out,
    ActionId::view_previous,
    ActionId::view_next,
    ActionId::view_refresh,
    ActionId::page_by_element,
    ActionId::pan_dynamic,
    ActionId::pan_window,
    ActionId::pan_to_pointer,
    ActionId::view_no_action,
    ActionId::pick_box_size_interactive,
    ActionId::pick_box_grow,
    ActionId::pick_box_shrink,
    ActionId::toggle_a_cursor,
    ActionId::toggle_image,
    ActionId::view_no_action,
    ActionId::view_no_action,
};
}  // namespace

uint16_t hotkey_action(uint16_t slot) { return slot < kHotkeySlots ? shared_routine(kHotkeyActions[slot]) : 0; }

void defer_action(Gd& g, uint16_t action) {
    g.d.deferred_action = action;
    if (g.d.p.actions_may_run == 1)
        run_deferred_action(g);
    else
        g.d.p.pending_action = 1;
}

void run_deferred_action(Gd& g) {
    WindowState& w = g.d.win;
    const uint16_t colour = w.colour, mode = w.write_mode, cursor = g.d.p.cursor_type;
    cursor_hide(g);
    g.d.input.action_running = 1;
    call_action(g, g.d.deferred_action);
    g.d.input.action_running = 0;
    cursor_show(g);
    // The action may have changed windows; the kept values go back into the current one.
    g.d.win.colour = colour;
    g.d.win.write_mode = mode;
    g.d.p.cursor_type = cursor;
    g.d.p.pending_action = 0;
}

void menu_by_key(Gd& g) {
    if (g.d.p.list_on == 0) return;
    defer_action(g, shared_routine(ActionId::menu_displaylist));
}

void poll_menu_key(Gd& g) {
    // Without a callback no key can wait (the services would answer with their own numbers).
    if (g.d.host.registered == 0 || host_call(g, {kHostKeyWaiting, 0, 0, 0}).ax == 0) return;
    const uint16_t key = host_call(g, {kHostReadKey, 0, 0, 0}).ax;
    if (key == g.d.p.menu_key) {
        g.d.deferred_action = shared_routine(ActionId::menu_displaylist);
        run_deferred_action(g);
    } else {
        host_call(g, {kHostHandBack, key, 0, 0});
    }
}

}  // namespace gd
