#pragma once
#include <cstdint>

namespace gd {

#pragma pack(push, 1)
// The current point and the remembered line style of move-to and line-to (API codes 7 and 9).
struct PenState {
    int16_t x, y;
    uint16_t style;
};
#pragma pack(pop)
static_assert(sizeof(PenState) == 6);

}  // namespace gd
