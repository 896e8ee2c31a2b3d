#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

#pragma pack(push, 1)
// The geometry of one drawing operation, in absolute screen pixels (window origin added, y downward): the
// shared output stages fill it, the back-end's drawing operations read it and may change it.
struct WorkPoints {
    int16_t x1, y1, x2, y2, x3, y3;
    int16_t radius;
};
#pragma pack(pop)
static_assert(sizeof(WorkPoints) == 14);

}  // namespace gd
