#pragma once
#include "driver/acrtc/acrtc_board.h"
#include "driver/core/variant.h"

namespace gd {

// The HD63484 back-end shared by the sixteen graphics-processor drivers.
extern const BackEnd kAcrtcBackEnd;

}  // namespace gd
