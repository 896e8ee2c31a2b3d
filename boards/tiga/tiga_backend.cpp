#include "boards/tiga/tiga_backend.h"

#include <array>
#include <cstring>
#include <stdexcept>

#include "boards/tiga/tiga_board_memory.h"
#include "boards/tiga/tiga_data.h"
#include "boards/tiga/tiga_drawing.h"
#include "boards/tiga/tiga_font.h"
#include "boards/tiga/tiga_link.h"
#include "boards/tiga/tiga_replay.h"
#include "boards/tiga/tiga_routine_id.h"
#include "boards/tiga/tiga_save_areas.h"
#include "boards/tiga/tiga_start.h"
#include "driver/core/routine_id.h"

namespace gd {

namespace {
// This driver's LineStyleTable: style 3 is 0xFDFD here.
constexpr uint16_t kLineStyles[10] = {0xFFFF, 0xAAAA, 0x9999, 0xFDFD, 0xF99F, 0xF999, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};

void tiga_initial_data(const DriverVariant&, std::span<uint8_t> block) {
    TigaData t{};
    std::memcpy(t.line_styles, kLineStyles, sizeof t.line_styles);
    t.slot_handle = 0xFFFF;
    t.write_mode = 0xFFFF;
    if (block.size() < sizeof t) throw std::logic_error("the TIGA block is smaller than its record");
    std::memcpy(block.data(), &t, sizeof t);
}

const BackEndOps kTigaOps{
    board_install_hook_tiga,
    board_deinstall_hook_tiga,
    board_open_hook_tiga,
    board_close_hook_tiga,
    board_init_tiga,
    font_load_tiga,
    tiga_set_colours,
    tiga_polyline,
    gd_set_palette_entry_tiga,
    gd_get_palette_entry_tiga,
    draw_clear_screen_tiga,
    draw_clear_window_tiga,
    drawing_lock_on_tiga,
    drawing_lock_off_tiga,
    draw_dot_tiga,
    read_pixel_tiga,
    read_pixel_row_tiga,
    write_pixel_row_tiga,
    draw_styled_line_tiga,
    draw_rectangle_tiga,
    draw_circle_tiga,
    fill_triangle_tiga,
    draw_glyph_scaled_tiga,
    draw_glyph_cell_tiga,
    copy_block_tiga,
    copy_block_to_tiga,
};

constexpr std::array<Routine<HandlerKind>, size_t(TigaHandlerId::count)> kHandlers{{
    {"none", nullptr},
    {"gd_reset_screen_tiga", gd_reset_screen_tiga},
    {"gd_open_tiga", gd_open_tiga},
}};
constexpr std::array<Routine<HookKind>, size_t(TigaHookId::count)> kHooks{{
    {"none", nullptr},
    {"cursor_draw_tiga", cursor_draw_tiga},
    {"cursor_restore_tiga", cursor_restore_tiga},
    {"tiga_sync", tiga_sync},
    {"tiga_area_save", tiga_area_save},
}};
constexpr std::array<Routine<SaveAreaKind>, size_t(TigaSaveAreaId::count)> kSaveAreaRoutines{{
    {"none", nullptr},
    {"tiga_area_restore", tiga_area_restore},
    {"tiga_area_free", tiga_area_free},
}};

// The link table in the code segment: its first entry and the room behind its last one.
const CodeEntry kCodeEntries[] = {
    {"tiga_link_table", kTigaLinkTable, nullptr, nullptr},
    {"tiga_link_table_end", uint16_t(kTigaLinkTable + 4 * kTigaLinkEntries), nullptr, nullptr},
};

// Parameter 1167 exists only in this driver's table.
const ParamMapEntry kParams[] = {{1167, GD_TIGA_FIELD(close_always)}};

constexpr uint16_t kEscapeReset = 29;
const DispatchOverride kEscapes[] = {{kEscapeReset, backend_routine(TigaHandlerId::gd_reset_screen_tiga)}};
// API code 19 is the character loop itself, without gd_text around it: the size comes from the caller's DX
// and the text is laid out in the 8 x 8 marker cell.
constexpr uint16_t kHostText = 19;
const DispatchOverride kFunctions[] = {{0, backend_routine(TigaHandlerId::gd_open_tiga)},
                                       {kHostText, shared_routine(HandlerId::gd_text_chars)}};
}  // namespace

const BackEnd kTigaBackEnd{
    "TIGA",
    RoutineSet{kHandlers, kHooks, {}, {}, kSaveAreaRoutines},
    &kTigaOps,
    uint16_t(sizeof(TigaData)),
    tiga_initial_data,
    kParams,
    kCodeEntries,
    "TIGAFONT",
    &kTigaReplay,
    &kTigaSlots,
    true,
    menu_field_text_tiga,
};

const std::span<const DispatchOverride> kTigaEscapeOverrides = kEscapes;
const std::span<const DispatchOverride> kTigaFunctionOverrides = kFunctions;

const DescriptionRow kTigaDescription{"TIGA V.2.01                  ", 0, 0, 255, 2, "Displaylist"};

}  // namespace gd
