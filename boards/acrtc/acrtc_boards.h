#pragma once
#include "driver/acrtc/acrtc_board.h"

namespace gd {

// The board layers and board data of the HD63484 drivers beside gddart10, one row each.
extern const AcrtcBoardLayer kArtist12Board;    // gddart12: ARTIST-12, layout A or B found at each start
extern const AcrtcBoardLayer kArtist12mcBoard;  // gddart12mc: ARTIST 12-MC
extern const AcrtcBoardLayer kArtist10dlBoard;  // gddart10dl: ARTIST-10 at 8 bits per pixel, 8-bit RAMDAC
extern const AcrtcBoardLayer kAtlas003Board;    // gddatl003: ATLAS 003 at 0x2A0 or 0x3C0, no palette
extern const AcrtcBoardLayer kAtlas007iBoard;   // gddatl007i: ATLAS 007i, word I/O, 4-bit DAC

}  // namespace gd
