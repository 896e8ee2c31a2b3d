#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

#pragma pack(push, 1)
// What API code 54 hands Quarn a far pointer to.
struct DriverDescription {
    char board_name[30];   // NUL-terminated
    uint16_t xmax;         // parameter 1000
    uint16_t ymax;         // parameter 1001
    uint16_t colour_mask;  // parameter 215
    uint16_t kind;         // 2 (display list)
    char kind_text[25];    // "Displaylist"
};
#pragma pack(pop)
static_assert(sizeof(DriverDescription) == 63);
static_assert(offsetof(DriverDescription, xmax) == 30);
static_assert(offsetof(DriverDescription, kind_text) == 38);

}  // namespace gd
