#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// What every HD63484 board's set-up does once its registers are loaded, in this order: the origin list,
// the colours again (where the board's layer sends them), the clip window, the pattern pointers (where it
// sets them), the board's own step (its RAMDAC or palette, if it has one there), the solid pattern, a step
// of the board's behind it; then the area check goes off. `bits_before` is BitsPerPixel before the set-up
// changed the depth: colours cached for another depth are built afresh.
struct AcrtcStartSteps {
    bool reload_colours;
    bool pattern_pointers;
    void (*before_solid)(Gd&) = nullptr;
    void (*after_solid)(Gd&) = nullptr;
};
void acrtc_start_drawing(Gd& g, uint16_t bits_before, const AcrtcStartSteps& steps);

}  // namespace gd
