#include "driver/acrtc/artist10.h"

#include <cstring>

#include "driver/acrtc/artist10_board.h"

namespace gd {

namespace {
// RamdacPorts until the first set-up derives them from the port base; the palette shadow all zero.
void initial_data(std::span<uint8_t> block) {
    artist10::Artist10Data d{};
    const uint16_t ports[4] = {0x210, 0x212, 0x214, 0x216};
    std::memcpy(d.ramdac_ports, ports, sizeof ports);
    std::memcpy(block.data(), &d, sizeof d);
}
}  // namespace

const AcrtcBoardLayer kArtist10Board{
    {"ARTIST-10", RoutineSet{}, &kAcrtcBackEnd},
    AcrtcBusWidth::byte_pairs,
    AcrtcIdleWait::empty_or_end,
    4,  // bits per pixel at load
    0,  // option word
    {0x3E0, 0x3E1, 0x3E1, 0x3E0, 0x3C6},
    kArtist10Image,
    kAcrtcLineStyles,
    kAcrtcDrawingStart,
    0,
    &artist10::kOps,
    initial_data,
};

}  // namespace gd
