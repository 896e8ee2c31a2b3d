#pragma once
#include <cstdint>

namespace gd {

// The HD63484 back-end's own routines, numbered in the back-end's block (backend_routine(id)).

// Hook routines: the bitmap arrow cursor that the register loader puts into the cursor hook words.
enum class AcrtcHookId : uint16_t { none = 0, cursor_draw, cursor_restore, count };

}  // namespace gd
