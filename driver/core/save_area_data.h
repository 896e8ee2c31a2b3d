#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

constexpr uint16_t kSaveAreaCount = 14;

#pragma pack(push, 1)
// One saved screen rectangle, numbered 1..14 (its handle while it holds an area).
struct SaveAreaDescriptor {
    uint16_t handle;          // its own number while an area is saved in it; 0 = free
    uint16_t restore;         // save-area routine that puts the area back (0 = none)
    uint16_t release;         // save-area routine that gives the storage up (0 = none)
    uint16_t storage;         // the XMS handle or the DOS file handle; 0 = none
    uint32_t board_address;   // a back-end's own storage: where its board memory holds the area
    int16_t x1, y1, x2, y2;   // absolute screen pixels, clamped and rounded to even corners
    uint16_t width, height;
    uint32_t bytes;           // the width rounded up to even, times the height
    uint16_t kilobytes;       // bytes / 1024 + 1
};

struct SaveAreas {
    SaveAreaDescriptor area[kSaveAreaCount];
    uint16_t count;  // areas saved, 0..14
};
#pragma pack(pop)
static_assert(sizeof(SaveAreaDescriptor) == 30);
static_assert(offsetof(SaveAreaDescriptor, board_address) == 8 && offsetof(SaveAreaDescriptor, x1) == 12);

}  // namespace gd
