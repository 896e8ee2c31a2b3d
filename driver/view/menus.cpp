#include "driver/view/menus.h"

#include <algorithm>

#include "driver/clients/host_link.h"
#include "driver/screen/menu_fields.h"
#include "driver/view/pointer_readers.h"
#include "driver/core/routine_calls.h"
#include "driver/screen/statistics.h"
#include "driver/screen/toggles.h"

namespace gd {

namespace {
constexpr uint16_t kInputModeParam = 22;
constexpr uint16_t kMenuActive = 0xFFFF;
constexpr uint16_t kFirstSelectable = 2;

// Keys of the menus.
constexpr uint16_t kKeyStatistics = 4, kKeyEsc = 0x1B, kKeyEnter = 0x0D, kKeySpace = 0x20;
constexpr uint16_t kKeyUp = 0x0430, kKeyDown = 0x0438, kKeyFirst = 0x042F, kKeyLast = 0x0437;

MenuState& state(Gd& g) { return g.d.screen_menu; }

uint16_t lines_offset(const Gd& g) {
    return g.d.screen_menu.current == 1 ? GD_FIELD(menus.config) : GD_FIELD(menus.displaylist);
}
const MenuRecord& line_record(Gd& g, uint16_t line) {
    const MenuRecord* lines = g.d.screen_menu.current == 1 ? g.d.menus.config : g.d.menus.displaylist;
    return lines[std::clamp<uint16_t>(line, 1, kMenuLines) - 1];
}

// A line made one of the menu's selectable lines, 2 .. line count - 1.
uint16_t clamp_line(const Gd& g, uint16_t line) {
    const uint16_t last = std::max<uint16_t>(uint16_t(g.d.screen_menu.line_count - 1), kFirstSelectable);
    return std::clamp<uint16_t>(line, kFirstSelectable, last);
}

void set_host_mode(Gd& g, uint16_t mode) {
    host_call(g, {kHostSetParam, kInputModeParam, mode, 0});
    g.d.input.mode = mode;
}

// What one input step of a menu reports: no pointer (every menu loop ends on it), or an event.
struct MenuInput {
    bool present;
    uint16_t event;
};

MenuInput menu_input_step(Gd& g) {
    MenuState& m = state(g);
    const HostLink& h = g.d.host;
    const MenuStep st = menu_pointer_step(g);
    if (!st.present) return {false, 0};
    const uint16_t row = g.d.p.pointer_panel == kMenuColumnPanel ? st.row : 0;
    uint16_t event = st.event;
    if (row == 0 && event == h.event_select) event = h.event_move;  // a select away from the menu lines
    if (row != 0 && row != m.pointer_line) {
        m.pointer_line = row;
        return {true, event};
    }
    if (event != h.event_move) return {true, event};
    if (host_call(g, {kHostKeyWaiting, 0, 0, 0}).ax == 0) return {true, h.event_move};
    const uint16_t key = host_call(g, {kHostReadKey, 0, 0, 0}).ax;
    switch (key) {
    case kKeyStatistics:
        statistics_show(g);
        host_call(g, {kHostReadKey, 0, 0, 0});
        menu_draw(g);
        m.pointer_line = 3;
        break;
    case kKeyEsc: return {true, h.event_abort};
    case kKeyEnter: return {true, h.event_select};
    case kKeyUp: m.pointer_line = uint16_t(m.highlighted - 1); break;
    case kKeyDown:
    case kKeySpace: m.pointer_line = uint16_t(m.highlighted + 1); break;
    case kKeyFirst: m.pointer_line = 3; break;
    case kKeyLast: m.pointer_line = uint16_t(g.d.p.menu_rows - 1); break;
    default: break;
    }
    return {true, h.event_move};
}

// How a selection ended: no pointer, an event that leaves it, or a chosen line's action letter.
struct Selection {
    bool present;
    uint16_t event;
    bool chosen;
    uint8_t letter;
};

Selection menu_select(Gd& g) {
    MenuState& m = state(g);
    const HostLink& h = g.d.host;
    for (;;) {
        m.highlighted_kind = uint8_t(menu_draw_line(g, m.highlighted, kSelectorHighlight).kind);
        for (;;) {
            const MenuInput in = menu_input_step(g);
            if (!in.present) return {false, 0, false, 0};
            if (in.event == h.event_abort || in.event == g.d.cfg.digitizer_button) {
                wait_release(g);
                return {true, in.event, false, 0};
            }
            if (in.event == h.event_select) {
                if (m.highlighted_kind == '@') {
                    wait_release(g);
                    return {true, in.event, false, 0};
                }
                if (m.highlighted_kind != '>') continue;
                const MenuLineInfo line = menu_draw_line(g, m.highlighted, kSelectorTitle);
                return {true, in.event, true, uint8_t(line.letter)};
            }
            const uint16_t line = clamp_line(g, m.pointer_line);
            if (line == m.highlighted) continue;
            menu_draw_line(g, m.highlighted, kSelectorNormal);
            m.highlighted = line;
            break;
        }
    }
}
}  // namespace

MenuLineInfo menu_draw_line(Gd& g, uint16_t line, uint16_t selector) {
    line = std::clamp<uint16_t>(line, 1, kMenuLines);
    const uint16_t at = uint16_t(lines_offset(g) + (line - 1) * sizeof(MenuRecord) + offsetof(MenuRecord, label));
    menu_field_text(g, int16_t(line), selector, g.data_ptr(at));
    const MenuRecord& r = line_record(g, line);
    return {r.kind, r.action};
}

void menu_draw(Gd& g) {
    MenuState& m = state(g);
    m.own_menu = 1;
    m.line_count = 2;
    menu_draw_line(g, 1, kSelectorTitle);
    for (uint16_t line = 2; line <= kMenuLines; ++line) {
        const MenuLineInfo info = menu_draw_line(g, line, kSelectorNormal);
        m.line_count = uint16_t(line + 1);
        if (info.letter == kMenuEndLetter) break;
    }
    const uint16_t last = std::min<uint16_t>(g.d.p.menu_rows, kCachedFields);
    for (uint16_t n = m.line_count; n <= last; ++n) menu_field_blank(g, int16_t(n));
    m.highlighted = clamp_line(g, m.highlighted);
    m.own_menu = 0;
}

void menu_config(Gd& g) {
    MenuState& m = state(g);
    m.level = 2;
    m.current = 1;
    menu_draw(g);
}

void menu_run_action(Gd& g, uint8_t letter) {
    if (g.d.p.list_on == 0) return;
    for (const ActionEntry& e : state(g).actions) {
        if (e.letter != letter) continue;
        const uint16_t mode = g.d.input.mode;
        set_host_mode(g, kInputDrawing);
        call_action(g, e.routine);
        set_host_mode(g, mode);
        return;
    }
}

void menu_displaylist(Gd& g) {
    // Without Quarn's callback there is no pointer to run a menu with: everything stays as it was.
    if (g.d.p.list_on == 0 || g.d.host.registered == 0) return;
    MenuState& m = state(g);
    const uint16_t mode = g.d.input.mode;
    set_host_mode(g, kInputMenu);
    host_call(g, {kHostNotify, 0, 0, 0});
    m.level = 1;
    toggle_marks_refresh(g);
    while (m.level != 0) {
        m.current = 0;
        menu_draw(g);
        m.active = kMenuActive;
        if (!menu_input_step(g).present) break;
        m.highlighted = clamp_line(g, m.pointer_line);
        for (;;) {
            const Selection s = menu_select(g);
            if (!s.present) {
                m.level = 0;
                break;
            }
            if (s.chosen) {
                menu_run_action(g, s.letter);
                continue;
            }
            if (s.event == g.d.cfg.digitizer_button && m.level == 1) {
                menu_config(g);
                continue;
            }
            --m.level;
            break;
        }
    }
    m.level = 0;
    menu_redraw_cached(g);
    set_host_mode(g, mode);
    m.active = 0;
}

}  // namespace gd
