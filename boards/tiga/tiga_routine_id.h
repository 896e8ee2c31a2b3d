#pragma once
#include <cstdint>

namespace gd {

// The TIGA back-end's own routines, numbered in the back-end's block (backend_routine(id)).
enum class TigaHandlerId : uint16_t { none = 0, gd_reset_screen_tiga, gd_open_tiga, count };
enum class TigaHookId : uint16_t { none = 0, cursor_draw_tiga, cursor_restore_tiga, tiga_sync, tiga_area_save, count };
enum class TigaSaveAreaId : uint16_t { none = 0, tiga_area_restore, tiga_area_free, count };

}  // namespace gd
