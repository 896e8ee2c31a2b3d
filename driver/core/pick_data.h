#pragma once
#include <cstddef>
#include <cstdint>

#include "driver/core/display_list_records.h"

namespace gd {

#pragma pack(push, 1)
// Find first and find next (API codes 12 and 16): the last result, the element reported last, the pick
// window as a grid mask and in window pixels of the view it was set in, and where the last hit lies. The
// hit is valid only while its page buffer still holds that page as it was: reloading, compacting or
// emptying the buffer moves its stamp on.
struct PickState {
    uint16_t result;                    // 0 found, 1 nothing found, 0xFFFF store inactive
    uint16_t found_low, found_high;     // the element ID reported last
    GridMask mask;                      // the pick window's GridMask
    int16_t win_x1, win_y1, win_x2, win_y2;  // the pick window in window pixels
    uint16_t hit_valid;                 // non-zero: find next continues behind the hit
    uint16_t hit_in_open;               // non-zero: the hit lies in the open page, else in the loaded page
    uint16_t hit_page;                  // the stored page of the hit
    uint16_t hit_offset;                // byte offset of the hit record in its page
    uint16_t hit_index;                 // its place among the page's records
    uint16_t hit_stamp;                 // the page buffer's stamp when the hit was found
};
#pragma pack(pop)
static_assert(sizeof(PickState) % 2 == 0 && offsetof(PickState, hit_valid) % 2 == 0);

}  // namespace gd
