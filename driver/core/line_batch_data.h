#pragma once
#include <cstdint>

namespace gd {

#pragma pack(push, 1)
// How the segments of the replay's line batch are drawn: the write mode, colour and line style the batch
// took from its first LINE record. The back-end's polyline reads them; the segments come as its argument.
struct LineBatchAttributes {
    uint16_t write_mode;
    uint16_t colour;
    uint16_t style;
};
#pragma pack(pop)
static_assert(sizeof(LineBatchAttributes) == 6);

}  // namespace gd
