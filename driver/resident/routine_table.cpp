#include "driver/core/routine_calls.h"

#include <array>

#include "driver/core/handlers.h"
#include "driver/core/routine_id.h"
#include "driver/display_list/display_list_later.h"
#include "driver/display_list/display_list_lifecycle.h"
#include "driver/display_list/pick_find.h"
#include "driver/display_list/replay.h"
#include "driver/extension/ext_link.h"
#include "driver/files/data_files.h"
#include "driver/files/image_escapes.h"
#include "driver/picture/picture_read.h"
#include "driver/picture/picture_save.h"
#include "driver/picture/subwindow.h"
#include "driver/primitives/block_copy.h"
#include "driver/primitives/overlay_codes.h"
#include "driver/primitives/primitive_entries.h"
#include "driver/primitives/text_entries.h"
#include "driver/screen/bitmap_cursor.h"
#include "driver/screen/console.h"
#include "driver/screen/cursor.h"
#include "driver/screen/menu_fields.h"
#include "driver/screen/save_areas.h"
#include "driver/screen/pixel_rows.h"
#include "driver/screen/toggles.h"
#include "driver/view/element_display.h"
#include "driver/view/icon_input.h"
#include "driver/view/input_notify.h"
#include "driver/view/key_dialogs.h"
#include "driver/view/menus.h"
#include "driver/view/toggle_actions.h"
#include "driver/view/view_interactive.h"
#include "driver/view/view_ring.h"
#include "driver/view/zoom_ops.h"

namespace gd {

namespace {
template <class Kind, class Id>
using Table = std::array<Routine<Kind>, size_t(Id::count)>;

template <class Kind, size_t N>
constexpr bool all_named(const std::array<Routine<Kind>, N>& t) {
    for (const auto& e : t)
        if (!e.name) return false;
    return true;
}

// Every handler the dispatch tables can name. A handler whose code belongs to a later part of the driver
// has no function yet and answers as gd_nop does.
constexpr Table<HandlerKind, HandlerId> make_handlers() {
    Table<HandlerKind, HandlerId> t{};
#define GD_ROUTINE(id, fn) t[size_t(HandlerId::id)] = Routine<HandlerKind>{#id, fn}
#define GD_LATER(id) t[size_t(HandlerId::id)] = Routine<HandlerKind>{#id, nullptr}
    GD_LATER(none);
    GD_ROUTINE(gd_open, gd_open);
    GD_ROUTINE(gd_close, gd_close);
    GD_ROUTINE(gd_open_graphics, gd_open_graphics);
    GD_ROUTINE(gd_resume, gd_resume);
    GD_ROUTINE(gd_suspend, gd_suspend);
    GD_ROUTINE(gd_clear_window, gd_clear_window);
    GD_ROUTINE(gd_clear_screen, gd_clear_screen);
    GD_ROUTINE(gd_move_to, gd_move_to);
    GD_ROUTINE(gd_dot, gd_dot);
    GD_ROUTINE(gd_line_to, gd_line_to);
    GD_ROUTINE(gd_nop, gd_nop);
    GD_ROUTINE(gd_find_first, gd_find_first);
    GD_ROUTINE(gd_circle, gd_circle);
    GD_ROUTINE(gd_redraw_layout, gd_redraw_layout);
    GD_ROUTINE(gd_line, gd_line);
    GD_ROUTINE(gd_find_next, gd_find_next);
    GD_ROUTINE(gd_box, gd_box);
    GD_ROUTINE(gd_marker, gd_marker);
    GD_ROUTINE(gd_text, gd_text);
    GD_ROUTINE(gd_menu_field, gd_menu_field);
    GD_ROUTINE(gd_menu_clear, gd_menu_clear);
    GD_ROUTINE(gd_cursor, gd_cursor);
    GD_ROUTINE(gd_cursor_off, gd_cursor_off);
    GD_ROUTINE(gd_read_pixel, gd_read_pixel);
    GD_ROUTINE(gd_param_address, gd_param_address);
    GD_ROUTINE(gd_get_param, gd_get_param);
    GD_ROUTINE(gd_set_real_param, gd_set_real_param);
    GD_ROUTINE(gd_set_param, gd_set_param);
    GD_ROUTINE(gd_set_palette_entry, gd_set_palette_entry);
    GD_ROUTINE(gd_get_palette_entry, gd_get_palette_entry);
    GD_ROUTINE(gd_text_block, gd_text_block);
    GD_ROUTINE(gd_text_block_screen, gd_text_block_screen);
    GD_ROUTINE(gd_text_block_view, gd_text_block_view);
    GD_ROUTINE(gd_tone_on, gd_tone_on);
    GD_ROUTINE(gd_tone_off, gd_tone_off);
    GD_ROUTINE(gd_delay, gd_delay);
    GD_ROUTINE(gd_copy_source, gd_copy_source);
    GD_ROUTINE(gd_copy_block, gd_copy_block);
    GD_ROUTINE(gd_console_char, gd_console_char);
    GD_ROUTINE(gd_get_text_cursor, gd_get_text_cursor);
    GD_ROUTINE(gd_set_text_cursor, gd_set_text_cursor);
    GD_ROUTINE(gd_text_cursor_shape, gd_text_cursor_shape);
    GD_ROUTINE(gd_minus_one, gd_minus_one);
    GD_ROUTINE(gd_triangle, gd_triangle);
    GD_ROUTINE(gd_spare_flag_set, gd_spare_flag_set);
    GD_ROUTINE(gd_spare_flag_clear, gd_spare_flag_clear);
    GD_ROUTINE(gd_subwindow_close, gd_subwindow_close);
    GD_ROUTINE(gd_subwindow_open, gd_subwindow_open);
    GD_ROUTINE(gd_get_description, gd_get_description);
    GD_ROUTINE(gd_read_row, gd_read_row);
    GD_ROUTINE(gd_write_row, gd_write_row);
    GD_ROUTINE(gd_picture_save, gd_picture_save);
    GD_ROUTINE(gd_picture_header, gd_picture_header);
    GD_ROUTINE(gd_picture_draw, gd_picture_draw);
    GD_ROUTINE(gd_refresh, gd_refresh);
    GD_ROUTINE(gd_zoom_to_window, gd_zoom_to_window);
    GD_ROUTINE(gd_input, gd_input);
    GD_ROUTINE(gd_set_host_callback, gd_set_host_callback);
    GD_ROUTINE(gd_area_save, gd_area_save);
    GD_ROUTINE(gd_area_release, gd_area_release);
    GD_ROUTINE(gd_area_restore, gd_area_restore);
    GD_ROUTINE(gd_nop77, gd_nop);
    GD_ROUTINE(gd_nop78, gd_nop);
    GD_ROUTINE(gd_nop79, gd_nop);
    GD_ROUTINE(gd_escape, gd_escape);
    GD_ROUTINE(gd_ovl_dot, gd_ovl_dot);
    GD_ROUTINE(gd_ovl_circle, gd_ovl_circle);
    GD_ROUTINE(gd_ovl_nop, gd_nop);
    GD_ROUTINE(gd_ovl_line, gd_ovl_line);
    GD_ROUTINE(gd_ovl_box, gd_ovl_box);
    GD_ROUTINE(gd_ovl_cursor, gd_ovl_cursor);
    GD_ROUTINE(gd_ovl_cursor_off, gd_ovl_cursor_off);
    GD_ROUTINE(gd_ovl_console_char, gd_ovl_console_char);
    GD_ROUTINE(gd_ovl_get_text_cursor, gd_ovl_get_text_cursor);
    GD_ROUTINE(gd_ovl_set_text_cursor, gd_ovl_set_text_cursor);
    GD_ROUTINE(gd_ovl_text_cursor_shape, gd_ovl_text_cursor_shape);
    GD_ROUTINE(gd_ovl_triangle, gd_ovl_triangle);
    GD_ROUTINE(gd_ovl_area_save, gd_ovl_area_save);
    GD_ROUTINE(gd_ovl_area_drop, gd_ovl_area_drop);
    GD_ROUTINE(gd_ovl_area_restore, gd_ovl_area_restore);
    GD_ROUTINE(gd_ovl_nop77, gd_ovl_frame_only);
    GD_ROUTINE(gd_ovl_nop78, gd_ovl_frame_only);
    GD_ROUTINE(gd_ovl_nop102, gd_nop);
    GD_ROUTINE(gd_ovl_bevel_circle, gd_ovl_bevel_circle);
    GD_ROUTINE(gd_ovl_get_param, gd_ovl_get_param);
    GD_ROUTINE(gd_ovl_set_param, gd_ovl_set_param);
    GD_ROUTINE(gd_ovl_copy_source, gd_ovl_copy_source);
    GD_ROUTINE(gd_ovl_copy_block, gd_ovl_copy_block);
    GD_ROUTINE(gd_esc_unused, gd_esc_unused);
    GD_ROUTINE(gd_esc_nop, gd_nop);
    GD_ROUTINE(gd_esc_draw, gd_esc_draw);
    GD_ROUTINE(gd_esc_show_element, gd_esc_show_element);
    GD_ROUTINE(gd_esc_show_classes, gd_esc_show_classes);
    GD_ROUTINE(gd_esc_delete_element, gd_esc_delete_element);
    GD_ROUTINE(gd_esc_ext7e, gd_esc_ext7e);
    GD_ROUTINE(gd_list_clear, gd_list_clear);
    GD_ROUTINE(gd_erase_window, gd_erase_window);
    GD_ROUTINE(gd_reset_screen, gd_reset_screen);
    GD_ROUTINE(gd_escape_board_hook, gd_escape_board_hook);
    GD_ROUTINE(gd_esc_nop32, gd_nop);
    GD_ROUTINE(gd_esc_nop33, gd_nop);
    GD_ROUTINE(gd_image_info, gd_image_info);
    GD_ROUTINE(gd_image_load, gd_image_load);
    GD_ROUTINE(gd_image_save, gd_image_save);
    GD_ROUTINE(gd_icon_define, gd_icon_define);
    GD_ROUTINE(gd_icon_delete, gd_icon_delete);
    GD_ROUTINE(gd_icon_draw_image, gd_icon_draw_image);
    GD_ROUTINE(gd_icon_clear, gd_icon_clear);
    GD_ROUTINE(gd_icon_show, gd_icon_show);
    GD_ROUTINE(gd_icon_hide, gd_icon_hide);
    GD_ROUTINE(gd_icon_set_directory, gd_icon_set_directory);
    GD_ROUTINE(gd_icon_pick, gd_icon_pick);
    GD_ROUTINE(gd_icon_get_text, gd_icon_get_text);
    GD_ROUTINE(gd_text_chars, gd_text_chars);
#undef GD_ROUTINE
#undef GD_LATER
    return t;
}

constexpr Table<HookKind, HookId> make_hooks() {
    Table<HookKind, HookId> t{};
    t[size_t(HookId::none)] = {"none", nullptr};
    t[size_t(HookId::gd_nop)] = {"gd_nop", gd_nop};
    t[size_t(HookId::cursor_bitmap_draw)] = {"cursor_bitmap_draw", cursor_bitmap_draw};
    t[size_t(HookId::cursor_bitmap_erase)] = {"cursor_bitmap_erase", cursor_bitmap_erase};
    return t;
}

constexpr auto kHandlers = make_handlers();
constexpr auto kHooks = make_hooks();
// The actions of menu letters, hotkeys, icons and the deferred action; those whose work comes with a later
// part of the driver do nothing yet.
constexpr Table<ActionKind, ActionId> make_actions() {
    Table<ActionKind, ActionId> t{};
#define GD_ROUTINE(id, fn) t[size_t(ActionId::id)] = Routine<ActionKind>{#id, fn}
#define GD_LATER(id) t[size_t(ActionId::id)] = Routine<ActionKind>{#id, nullptr}
    GD_LATER(none);
    GD_ROUTINE(menu_displaylist, menu_displaylist);
    GD_ROUTINE(zoom_all, zoom_all);
    GD_ROUTINE(zoom_window, zoom_window);
    GD_ROUTINE(view_refresh, view_refresh);
    GD_ROUTINE(pan_dynamic, pan_dynamic);
    GD_ROUTINE(zoom_in, zoom_in);
    GD_ROUTINE(zoom_out, zoom_out);
    GD_ROUTINE(pan_window, pan_window);
    GD_ROUTINE(pan_cursor, pan_cursor);
    GD_ROUTINE(pan_to_pointer, pan_to_pointer);
    GD_ROUTINE(view_no_action, view_no_action);
    GD_ROUTINE(autopan_body, autopan_body);
    GD_ROUTINE(view_previous, view_previous);
    GD_ROUTINE(view_next, view_next);
    GD_ROUTINE(page_by_element, page_by_element);
    GD_ROUTINE(pick_box_size_interactive, pick_box_size_interactive);
    GD_ROUTINE(pick_box_grow, pick_box_grow);
    GD_ROUTINE(pick_box_shrink, pick_box_shrink);
    GD_ROUTINE(toggle_a_cursor, toggle_acursor);
    GD_ROUTINE(toggle_image, toggle_image);
    GD_ROUTINE(view_store, view_store);
    GD_ROUTINE(menu_config, menu_config);
    GD_ROUTINE(toggle_grid, toggle_grid);
    GD_ROUTINE(toggle_signal, toggle_signal);
    GD_ROUTINE(toggle_autoclean, toggle_autoclean);
    GD_ROUTINE(toggle_autopan, toggle_autopan);
    GD_ROUTINE(toggle_fill, toggle_fill);
    GD_ROUTINE(toggle_hotkeys, toggle_hotkeys);
    GD_ROUTINE(toggle_search, toggle_search);
    GD_ROUTINE(toggle_picking, toggle_picking);
    GD_ROUTINE(toggle_spare, toggle_spare);
    GD_ROUTINE(hotkeys_define, hotkeys_define);
    GD_ROUTINE(button_define, button_define);
    GD_ROUTINE(drvcfg_write, drvcfg_write);
    GD_ROUTINE(icon_menu_action, icon_menu_action);
#undef GD_ROUTINE
#undef GD_LATER
    return t;
}
constexpr auto kActions = make_actions();
constexpr Table<ReplayKind, ReplayId> kReplay{{{"none", nullptr},
                                              {"dl_replay_record", dl_replay_record},
                                              {"picture_export_record", picture_export_record}}};
constexpr Table<SaveAreaKind, SaveAreaId> kSaveAreas{{{"none", nullptr},
                                                      {"area_restore_xms", area_restore_xms},
                                                      {"area_release_xms", area_release_xms},
                                                      {"area_restore_file", area_restore_file},
                                                      {"area_release_file", area_release_file}}};
static_assert(all_named(kHandlers) && all_named(kHooks) && all_named(kActions),
              "every shared routine number has its entry");

constexpr RoutineSet kShared{kHandlers, kHooks, kActions, kReplay, kSaveAreas};
}  // namespace

const RoutineSet& shared_routines() { return kShared; }

}  // namespace gd
