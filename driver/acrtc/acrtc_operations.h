#pragma once
#include "driver/core/backend_ops.h"

namespace gd {

// The HD63484 back-end's operations, shared by every HD63484 driver; the board layer under it differs.
extern const BackEndOps kAcrtcOps;

}  // namespace gd
