#pragma once
#include <cstddef>
#include <cstdint>

#include "driver/acrtc/board_parameter_block.h"
#include "driver/driver_data.h"
#include "driver/gd.h"

namespace gd {

#pragma pack(push, 1)
// The HD63484 back-end's block of the data segment, right behind the shared data's description.
struct AcrtcData {
    BoardParameterBlock board;
    uint16_t take_over;         // TakeOverFlag, parameter 1571
    uint16_t drawing_start[4];  // parameters 1580-1583: origin (1581, 1580) and read/write home (1583, 1582)
};
#pragma pack(pop)
static_assert(kBackEndBlock + sizeof(AcrtcData) <= 0x10000, "the HD63484 drivers' data fits 64 KiB");

// The HD63484 block of the driver that g entered.
inline AcrtcData& acrtc_data(Gd& g) { return g.backend_data<AcrtcData>(); }

#define GD_ACRTC_FIELD(member) uint16_t(::gd::kBackEndBlock + offsetof(::gd::AcrtcData, member))

}  // namespace gd
