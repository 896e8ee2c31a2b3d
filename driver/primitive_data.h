#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

#pragma pack(push, 1)
// The bird's-eye window: a reduced copy of everything recorded, in a box at the foot of the menu column.
// The layout computes its place and divisor; bird mode is on only while something draws into the box.
struct BirdEye {
    uint16_t mode;       // 0 off, 0xFFFF on: the view transform divides by the divisor
    uint16_t divisor;    // overview pixels per bird pixel; 5 until the layout computes it
    int16_t origin_x, origin_y;
    uint16_t width, height;  // the box spans origin to origin + (width, height)
};

// The current point and the remembered line style of move-to and line-to (API codes 7 and 9).
struct PenState {
    int16_t x, y;
    uint16_t style;
};
#pragma pack(pop)
static_assert(sizeof(BirdEye) == 12);
static_assert(sizeof(PenState) == 6);

constexpr uint16_t kBirdDivisorAtLoad = 5;

}  // namespace gd
