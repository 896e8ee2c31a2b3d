#pragma once
#include <cstddef>
#include <cstdint>

#include "driver/core/word_arith.h"

namespace gd {

constexpr uint16_t kPanelCount = 14;
// The panels of Quarn's screen, with their roles (the index into DriverData::panels is the id - 1).
enum PanelId : uint16_t {
    kFramePanel = 1,
    kTopBarPanel = 2,
    kFieldBarPanel = 3,
    kIconRowPanel = 4,
    kIconColumnPanel = 5,
    kInfoBoxPanel = 6,
    kMenuColumnPanel = 7,
    kDrawingAreaPanel = 8,  // window 0
    kUpperStatusPanel = 10,
    kLowerStatusPanel = 11,
    kLogoPanel = 12,
    kPullDownPanel = 13,
};

#pragma pack(push, 1)
// One panel of the screen layout (ids 1..14; panel 8 is the drawing area). The layout fills them at every
// graphics start; until then they are all zero.
struct PanelRecord {
    uint16_t id;
    uint16_t link;          // the enclosing panel, 0 for the frame
    uint16_t border_width;
    uint16_t flags;         // 8 solid border, 2 outer bevel, 4 inverts both bevels, 1 inner bevel
    uint16_t border_colour, fill_colour, highlight_colour;
    int16_t x1, y1, x2, y2;
    uint16_t width, height;
    int16_t ix1, iy1, ix2, iy2;  // inside the border
};
// The bird's-eye window: where the layout put it on the screen, its size and the divisor that shrinks the
// drawing area to it.
struct BirdWindow {
    int16_t x, y;
    uint16_t width, height;
    uint16_t divisor;  // at least 1
};
#pragma pack(pop)
static_assert(sizeof(BirdWindow) == 10);
static_assert(sizeof(PanelRecord) == 34);
static_assert(sizeof(BirdWindow) == 10);
static_assert(offsetof(PanelRecord, x1) == 14);
static_assert(offsetof(PanelRecord, ix1) == 26);

// A panel placed with its top-left corner at (x1, y1), w x h pixels and a border b wide: its corners, size,
// border width and the rectangle inside the border, coordinates held in the signed 16-bit range.
inline void panel_set_rect(PanelRecord& r, int64_t x1, int64_t y1, int64_t w, int64_t h, int64_t b) {
    r.border_width = uint16_t(b);
    r.x1 = clamp_s16(x1);
    r.y1 = clamp_s16(y1);
    r.x2 = clamp_s16(x1 + w - 1);
    r.y2 = clamp_s16(y1 + h - 1);
    r.width = uint16_t(w);
    r.height = uint16_t(h);
    r.ix1 = clamp_s16(x1 + b);
    r.iy1 = clamp_s16(y1 + b);
    r.ix2 = clamp_s16(x1 + w - b);
    r.iy2 = clamp_s16(y1 + h - b);
}

}  // namespace gd
