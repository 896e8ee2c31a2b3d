#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

#pragma pack(push, 1)
// ExtInitBlock: what the start call on int 7Eh hands the extension at DS:SI. The plane size, then the
// offsets in the driver's code segment (DX at the start call) of the entries it may far-call.
struct ExtInitBlock {
    uint16_t plane_width;   // parameter 200
    uint16_t plane_height;  // parameter 201
    uint16_t line_entry;
    uint16_t box_entry;
    uint16_t attribute_entry;
    uint16_t trace_entry;
    uint16_t far_entry;     // gd_far_entry
    uint16_t reserved_entry[4];
};

// The driver's side of the link: the block, where the handler that accepted the start call lies (a
// forwarded call goes only to that handler, and only while it still carries the signature), and whether
// graphics are started, which the extension's entries need.
struct ExtLinkState {
    ExtInitBlock block;
    uint16_t handler_off, handler_seg;
    uint16_t graphics_started;  // 1 from a successful API code 2 to API code 0 or 1
};
#pragma pack(pop)

static_assert(sizeof(ExtInitBlock) == 22);
static_assert(offsetof(ExtInitBlock, far_entry) == 12 && offsetof(ExtInitBlock, reserved_entry) == 14);

}  // namespace gd
