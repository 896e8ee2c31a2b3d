#pragma once
#include "driver/acrtc/acrtc_board.h"

namespace gd {

// The board layers and board data of the HD63484 drivers beside gddart10, one row each.
extern const AcrtcBoardLayer kArtist12Board;    // gddart12: ARTIST-12, layout A or B found at each start
extern const AcrtcBoardLayer kArtist12mcBoard;  // gddart12mc: ARTIST 12-MC
extern const AcrtcBoardLayer kArtist10dlBoard;  // gddart10dl: ARTIST-10 at 8 bits per pixel, 8-bit RAMDAC
extern const AcrtcBoardLayer kAtlas003Board;    // gddatl003: ATLAS 003 at 0x2A0 or 0x3C0, no palette
extern const AcrtcBoardLayer kAtlas007iBoard;   // gddatl007i: ATLAS 007i, word I/O, 4-bit DAC
extern const AcrtcBoardLayer kZl530Board;       // gddzl530: zantLINEA 530, 8- or 16-bit bus, strobed palette
extern const AcrtcBoardLayer kZl511Board;       // gddzl511: zantLINEA 511, as the 530
extern const AcrtcBoardLayer kZl510Board;       // gddzl510: zantLINEA 510, 6-bit DAC
extern const AcrtcBoardLayer kZl510bBoard;      // gddzl510b: the same board, another build
extern const AcrtcBoardLayer kGalleryS_EBoard;  // gddgalse: GALLERY-S/E, word I/O, depth by the colour mask
extern const AcrtcBoardLayer kPainter3Board;    // gddpnt3: PAINTER-3, its mode byte at the base port
extern const AcrtcBoardLayer kGallery2EBoard;   // gddgal2e: GALLERY-2E
extern const AcrtcBoardLayer kGallerySBoard;    // gddgals: GALLERY-S
extern const AcrtcBoardLayer kGallery2Board;    // gddgal2: GALLERY-2
extern const AcrtcBoardLayer kPainter1pBoard;   // gddpnt1p: Painter 1+, 4 bits per pixel only

}  // namespace gd
