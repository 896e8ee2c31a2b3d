#include "driver/acrtc/artist10.h"

#include "driver/acrtc/acrtc_backend.h"

namespace gd {

namespace {
void artist10_defaults(DriverData& d) {
    d.desc.xmax = 1023;
    d.desc.ymax = 767;
    d.desc.colour_mask = 0x000F;
}
}  // namespace

const DriverVariant kGddart10{
    "GDDART10",
    "GDDART10.EXE",
    " ARTIST-10               1024*768*4 (8) ",
    nullptr,
    9,
    &kAcrtcBackEnd,
    artist10_defaults,
};

}  // namespace gd
