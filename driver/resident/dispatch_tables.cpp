#include "driver/resident/dispatch_tables.h"

#include <stdexcept>

#include "driver/core/routine_calls.h"
#include "driver/core/routine_id.h"
#include "driver/core/routines.h"
#include "driver/core/variant.h"

namespace gd {

namespace {
using R = HandlerId;

constexpr R kFunctions[kFunctionCount] = {
    R::gd_open, R::gd_close, R::gd_open_graphics, R::gd_resume, R::gd_suspend,                    // 0-4
    R::gd_clear_window, R::gd_clear_screen, R::gd_move_to, R::gd_dot, R::gd_line_to,              // 5-9
    R::gd_nop, R::gd_nop, R::gd_find_first, R::gd_circle, R::gd_redraw_layout,                    // 10-14
    R::gd_line, R::gd_find_next, R::gd_box, R::gd_marker, R::gd_text,                             // 15-19
    R::gd_menu_field, R::gd_menu_clear, R::gd_cursor, R::gd_cursor_off, R::gd_read_pixel,         // 20-24
    R::gd_nop, R::gd_param_address, R::gd_get_param, R::gd_nop, R::gd_set_real_param,             // 25-29
    R::gd_set_param, R::gd_nop, R::gd_set_palette_entry, R::gd_get_palette_entry, R::gd_text_block,  // 30-34
    R::gd_text_block_screen, R::gd_text_block_view, R::gd_tone_on, R::gd_tone_off, R::gd_delay,   // 35-39
    R::gd_copy_source, R::gd_copy_block, R::gd_console_char, R::gd_get_text_cursor,               // 40-43
    R::gd_set_text_cursor, R::gd_text_cursor_shape, R::gd_minus_one, R::gd_triangle, R::gd_nop,   // 44-48
    R::gd_spare_flag_set, R::gd_spare_flag_clear, R::gd_nop, R::gd_subwindow_close,               // 49-52
    R::gd_subwindow_open, R::gd_get_description, R::gd_read_row, R::gd_write_row,                 // 53-56
    R::gd_picture_save, R::gd_picture_header, R::gd_picture_draw, R::gd_refresh,                  // 57-60
    R::gd_zoom_to_window, R::gd_nop, R::gd_nop, R::gd_nop, R::gd_nop,                             // 61-65
    R::gd_nop, R::gd_nop, R::gd_nop, R::gd_nop, R::gd_input,                                      // 66-70
    R::gd_set_host_callback, R::gd_nop, R::gd_nop, R::gd_area_save, R::gd_area_release,           // 71-75
    R::gd_area_restore, R::gd_nop77, R::gd_nop78, R::gd_nop79, R::gd_escape,                      // 76-80
    R::gd_ovl_dot, R::gd_ovl_circle, R::gd_ovl_nop, R::gd_ovl_line, R::gd_ovl_box,                // 81-85
    R::gd_ovl_nop, R::gd_ovl_nop, R::gd_ovl_cursor, R::gd_ovl_cursor_off, R::gd_ovl_console_char,  // 86-90
    R::gd_ovl_get_text_cursor, R::gd_ovl_set_text_cursor, R::gd_ovl_text_cursor_shape,            // 91-93
    R::gd_ovl_triangle, R::gd_ovl_nop, R::gd_ovl_nop, R::gd_ovl_area_save, R::gd_ovl_area_drop,   // 94-98
    R::gd_ovl_area_restore, R::gd_ovl_nop77, R::gd_ovl_nop78, R::gd_ovl_nop102,                   // 99-102
    R::gd_ovl_bevel_circle, R::gd_ovl_get_param, R::gd_ovl_set_param, R::gd_ovl_copy_source,      // 103-106
    R::gd_ovl_copy_block,                                                                         // 107
};

constexpr R kEscapes[kEscapeCount] = {
    R::gd_esc_unused, R::gd_esc_nop, R::gd_esc_unused, R::gd_esc_unused, R::gd_esc_draw,          // 0-4
    R::gd_esc_show_element, R::gd_esc_show_classes, R::gd_esc_delete_element,                     // 5-7
    R::gd_esc_ext7e, R::gd_esc_ext7e, R::gd_esc_ext7e, R::gd_esc_ext7e, R::gd_esc_ext7e,          // 8-12
    R::gd_esc_ext7e, R::gd_esc_ext7e, R::gd_esc_ext7e, R::gd_esc_ext7e, R::gd_esc_ext7e,          // 13-17
    R::gd_esc_ext7e, R::gd_esc_ext7e,                                                             // 18-19
    R::gd_esc_unused, R::gd_esc_unused, R::gd_esc_unused, R::gd_esc_unused, R::gd_esc_unused,     // 20-24
    R::gd_esc_unused, R::gd_esc_unused, R::gd_list_clear, R::gd_erase_window, R::gd_reset_screen,  // 25-29
    R::gd_esc_unused, R::gd_escape_board_hook, R::gd_esc_nop32, R::gd_esc_nop33, R::gd_text_block,  // 30-34
    R::gd_esc_unused, R::gd_esc_unused, R::gd_esc_unused,                                         // 35-37
    R::gd_esc_ext7e, R::gd_esc_ext7e, R::gd_esc_ext7e, R::gd_esc_ext7e, R::gd_esc_ext7e,          // 38-42
    R::gd_esc_ext7e, R::gd_esc_ext7e, R::gd_esc_ext7e, R::gd_esc_ext7e, R::gd_esc_ext7e,          // 43-47
    R::gd_esc_ext7e, R::gd_esc_ext7e,                                                             // 48-49
    R::gd_image_info, R::gd_image_load, R::gd_image_save,                                         // 50-52
    R::gd_esc_unused, R::gd_esc_unused, R::gd_esc_unused,                                         // 53-55
    R::gd_icon_define, R::gd_icon_delete, R::gd_icon_draw_image, R::gd_icon_clear,                // 56-59
    R::gd_icon_show, R::gd_icon_hide, R::gd_icon_set_directory, R::gd_icon_pick,                  // 60-63
    R::gd_icon_get_text,                                                                          // 64
};
DispatchEntryName entry_name(HandlerId id) {
    const Routine<HandlerKind>& r = shared_routines().handlers[size_t(id)];
    return {r.name, r.fn != nullptr};
}
}  // namespace

DispatchEntryName function_entry_name(uint16_t code) {
    return code < kFunctionCount ? entry_name(kFunctions[code]) : DispatchEntryName{nullptr, false};
}

DispatchEntryName escape_entry_name(uint16_t sub_code) {
    return sub_code < kEscapeCount ? entry_name(kEscapes[sub_code]) : DispatchEntryName{nullptr, false};
}

void build_dispatch_tables(DriverData& d, const DriverVariant& v) {
    for (uint16_t i = 0; i < kFunctionCount; ++i) d.function_table.handler[i] = shared_routine(kFunctions[i]);
    d.function_table.count = kFunctionCount;
    for (uint16_t i = 0; i < kEscapeCount; ++i) d.escape_table.handler[i] = shared_routine(kEscapes[i]);
    d.escape_table.count = kEscapeCount;
    for (const DispatchOverride& o : v.function_overrides) {
        if (o.code >= kFunctionCount) throw std::logic_error("a function override names no function code");
        d.function_table.handler[o.code] = o.routine;
    }
    for (const DispatchOverride& o : v.escape_overrides) {
        if (o.code >= kEscapeCount) throw std::logic_error("an escape override names no escape sub-code");
        d.escape_table.handler[o.code] = o.routine;
    }
}

}  // namespace gd
