#pragma once
#include <cstdint>

namespace gd {

// The shared code's own routines, by kind (driver/core/routines.h). Back-ends and board layers number theirs in
// blocks of their own; the numbers below are indexes into the shared block.

// Far-entry handlers of the function table and the escape table.
enum class HandlerId : uint16_t {
    none = 0,
    gd_open, gd_close, gd_open_graphics, gd_resume, gd_suspend, gd_clear_window, gd_clear_screen,
    gd_move_to, gd_dot, gd_line_to, gd_nop, gd_find_first, gd_circle, gd_redraw_layout, gd_line,
    gd_find_next, gd_box, gd_marker, gd_text, gd_menu_field, gd_menu_clear, gd_cursor, gd_cursor_off,
    gd_read_pixel, gd_param_address, gd_get_param, gd_set_real_param, gd_set_param,
    gd_set_palette_entry, gd_get_palette_entry, gd_text_block, gd_text_block_screen, gd_text_block_view,
    gd_tone_on, gd_tone_off, gd_delay, gd_copy_source, gd_copy_block, gd_console_char,
    gd_get_text_cursor, gd_set_text_cursor, gd_text_cursor_shape, gd_minus_one, gd_triangle,
    gd_spare_flag_set, gd_spare_flag_clear, gd_subwindow_close, gd_subwindow_open, gd_get_description,
    gd_read_row, gd_write_row, gd_picture_save, gd_picture_header, gd_picture_draw, gd_refresh,
    gd_zoom_to_window, gd_input, gd_set_host_callback, gd_area_save, gd_area_release, gd_area_restore,
    gd_nop77, gd_nop78, gd_nop79, gd_escape, gd_ovl_dot, gd_ovl_circle, gd_ovl_nop, gd_ovl_line,
    gd_ovl_box, gd_ovl_cursor, gd_ovl_cursor_off, gd_ovl_console_char, gd_ovl_get_text_cursor,
    gd_ovl_set_text_cursor, gd_ovl_text_cursor_shape, gd_ovl_triangle, gd_ovl_area_save,
    gd_ovl_area_drop, gd_ovl_area_restore, gd_ovl_nop77, gd_ovl_nop78, gd_ovl_nop102,
    gd_ovl_bevel_circle, gd_ovl_get_param, gd_ovl_set_param, gd_ovl_copy_source, gd_ovl_copy_block,
    // escape handlers
    gd_esc_unused, gd_esc_nop, gd_esc_draw, gd_esc_show_element, gd_esc_show_classes,
    gd_esc_delete_element, gd_esc_ext7e, gd_list_clear, gd_erase_window, gd_reset_screen,
    gd_escape_board_hook, gd_esc_nop32, gd_esc_nop33, gd_image_info, gd_image_load, gd_image_save,
    gd_icon_define, gd_icon_delete, gd_icon_draw_image, gd_icon_clear, gd_icon_show, gd_icon_hide,
    gd_icon_set_directory, gd_icon_pick, gd_icon_get_text,
    // a driver's own function-table entries
    gd_text_chars,
    count
};

// Routines of the hook words.
enum class HookId : uint16_t { none = 0, gd_nop, cursor_bitmap_draw, cursor_bitmap_erase, count };

// Actions of menu letters, hotkeys, icons and the deferred action.
// The hotkey slots' routines are among them; those whose work comes with a later part answer as nothing.
enum class ActionId : uint16_t {
    none = 0,
    menu_displaylist,
    zoom_all, zoom_window, view_refresh, pan_dynamic, zoom_in, zoom_out, pan_window, pan_cursor,
    pan_to_pointer, view_no_action, autopan_body,
    view_previous, view_next, page_by_element, pick_box_size_interactive, pick_box_grow, pick_box_shrink,
    toggle_a_cursor, toggle_image,
    view_store,
    menu_config, toggle_grid, toggle_signal, toggle_autoclean, toggle_autopan, toggle_fill, toggle_hotkeys,
    toggle_search, toggle_picking, toggle_spare, hotkeys_define, button_define, drvcfg_write,
    icon_menu_action,
    count
};

// Replay handlers of regeneration.
enum class ReplayId : uint16_t { none = 0, dl_replay_record, picture_export_record, count };

// Save-area routines.
enum class SaveAreaId : uint16_t {
    none = 0, area_restore_xms, area_release_xms, area_restore_file, area_release_file, count
};

}  // namespace gd
