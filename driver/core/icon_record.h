#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

constexpr uint16_t kIconCount = 128;

#pragma pack(push, 1)
// What Quarn hands over for one icon.
struct IconDescription {
    uint16_t enabled;
    uint16_t kind;          // 1 command, 2 parameter, 3 menu letter, 4 text
    uint16_t command;
    uint16_t second_param;
    char picture[13];
    char text[13];
};
// One of the 128 icon records of the icon bars.
struct IconRecord {
    IconDescription desc;
    uint16_t shown;         // non-zero: painted and pickable
    uint16_t position;      // column in the low byte, row in the high byte; 0 = free record
    int16_t x1, y1, x2, y2;
};
#pragma pack(pop)
static_assert(sizeof(IconDescription) == 34);
static_assert(sizeof(IconRecord) == 46);
static_assert(offsetof(IconRecord, shown) == 34);

}  // namespace gd
