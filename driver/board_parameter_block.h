#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

#pragma pack(push, 1)
// The HD63484 drivers' board parameters, reachable as parameters 1500-1571.
struct BoardParameterBlock {
    uint16_t ports[5];            // BoardPorts, 1500-1504
    uint16_t register_image[65];  // AcrtcRegisterImage, 1505-1569
    uint16_t option_word;         // BoardOptionWord, 1570
    uint16_t take_over;           // TakeOverFlag, 1571
};
#pragma pack(pop)
static_assert(sizeof(BoardParameterBlock) == 144);

}  // namespace gd
