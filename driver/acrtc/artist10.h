#pragma once
#include "driver/acrtc/acrtc_backend.h"
#include "driver/core/variant.h"

namespace gd {

// The ARTIST-10 board under the HD63484 back-end: 1024 x 768 at 4 or 8 bits per pixel, byte pairs at 0x3E0.
extern const AcrtcBoardLayer kArtist10Board;

}  // namespace gd
