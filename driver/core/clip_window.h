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

// A point of the drawing stages in window coordinates. It is wider than a word: a list coordinate shifted
// and panned can lie beyond the 16-bit range, and the clipping cuts it back into the window before anything
// is narrowed for the board.
struct ClipPoint {
    int32_t x, y;
};

}  // namespace gd
