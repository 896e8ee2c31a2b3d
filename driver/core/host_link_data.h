#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>

namespace gd {

static_assert(std::numeric_limits<double>::is_iec559, "the scale factors are IEEE doubles as the x87 keeps them");

#pragma pack(push, 1)
// Quarn's callback and what the driver learns from it at registration: Quarn's event codes, the extents of
// its pointer coordinates, and the scale factors between host units, screen pixels and list units.
struct HostLink {
    uint16_t callback_off;
    uint16_t callback_seg;
    uint8_t registered;  // never cleared once set
    uint8_t pad;
    uint16_t event_abort;   // host parameter 1
    uint16_t event_select;  // host parameter 2
    uint16_t event_move;    // host parameter 3
    uint16_t event_fourth;  // host parameter 9
    uint16_t x_range;       // host parameter 6
    uint16_t y_range;       // host parameter 7
    double units_per_pixel_x;  // host x range / Xmax
    double units_per_pixel_y;  // host y range / Ymax
    // The drawing area's inner rectangle in host units, and its size.
    int16_t area_x1, area_y1, area_x2, area_y2;
    int16_t area_width, area_height;
    double units_per_area_pixel_x;  // area width / window 0's clip x2 (a frame drag changes it for a while)
    double units_per_area_pixel_y;
    double units_per_list_x;        // area width / list plane width
    double units_per_list_y;
};
#pragma pack(pop)
static_assert(offsetof(HostLink, units_per_pixel_x) == 18);
static_assert(sizeof(HostLink) == 18 + 16 + 12 + 32);

}  // namespace gd
