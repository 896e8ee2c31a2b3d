#pragma once
#include <cstdint>

namespace gd {

#pragma pack(push, 1)
// The clip window of the current window, in window coordinates (inclusive), with its width and height.
struct ClipWindow {
    int16_t xmin, ymin, xmax, ymax;
    int16_t w, h;  // xmax - xmin, ymax - ymin
};
#pragma pack(pop)

struct ClipPoint {
    int16_t x, y;
};

}  // namespace gd
