#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

#pragma pack(push, 1)
// The extended-memory move structure handed to XMS function 0Bh. A handle of 0 means conventional memory,
// and its offset is then a far pointer (offset word, segment word).
struct XmsMoveBlock {
    uint32_t length;
    uint16_t source_handle;
    uint32_t source_offset;
    uint16_t dest_handle;
    uint32_t dest_offset;
};
#pragma pack(pop)
static_assert(sizeof(XmsMoveBlock) == 16);
static_assert(offsetof(XmsMoveBlock, source_handle) == 4);
static_assert(offsetof(XmsMoveBlock, dest_handle) == 10);
static_assert(offsetof(XmsMoveBlock, dest_offset) == 12);

}  // namespace gd
