// The ActionTable: the 52 letters of menu lines, hotkeys and icons, each with its action routine.
#include <utility>

#include "driver/view/menus.h"
#include "driver/core/menu_state.h"
#include "driver/core/routine_id.h"
#include "driver/core/routines.h"

namespace gd {

namespace {
constexpr std::pair<char, ActionId> kLetters[] = {
    {'A', ActionId::zoom_all},         {'B', ActionId::zoom_window},     {'C', ActionId::view_refresh},
    {'D', ActionId::pan_dynamic},      {'E', ActionId::zoom_in},         {'F', ActionId::zoom_out},
    {'G', ActionId::pan_window},       {'H', ActionId::pan_cursor},      {'I', ActionId::view_next},
    {'J', ActionId::view_previous},    {'L', ActionId::toggle_a_cursor}, {'M', ActionId::menu_config},
    {'N', ActionId::toggle_grid},      {'O', ActionId::toggle_signal},   {'P', ActionId::toggle_autoclean},
    {'Q', ActionId::toggle_fill},      {'R', ActionId::toggle_hotkeys},  {'S', ActionId::toggle_spare},
    {'T', ActionId::hotkeys_define},   {'U', ActionId::button_define},   {'V', ActionId::drvcfg_write},
    {'X', ActionId::view_no_action},   {'Y', ActionId::view_store},      {'a', ActionId::toggle_autopan},
    {'b', ActionId::page_by_element},  {'c', ActionId::toggle_image},    {'d', ActionId::page_by_element},
    {'e', ActionId::pick_box_grow},    {'f', ActionId::pick_box_shrink}, {'g', ActionId::toggle_search},
    {'h', ActionId::toggle_picking},   {'i', ActionId::pick_box_size_interactive},
};
}  // namespace

void action_table_build(MenuState& m) {
    for (uint16_t i = 0; i < kActionLetters; ++i) {
        const char letter = char(i < 26 ? 'A' + i : 'a' + (i - 26));
        m.actions[i] = ActionEntry{uint16_t(uint8_t(letter)), 0};
        for (const auto& [l, id] : kLetters)
            if (l == letter) m.actions[i].routine = shared_routine(id);
    }
}

}  // namespace gd
