#pragma once
#include <cstddef>
#include <cstdint>

#include "boards/reg8514/patch_area.h"
#include "tools/monitor_timing.h"

namespace tools {

constexpr size_t kPathBytes = 256;
constexpr size_t kStreams = 8;
constexpr size_t kLineListOps = 17;

#pragma pack(push, 1)
// One buffered stream of the tools' standard I/O, as a DOS C library keeps its FILE records.
struct StreamRecord {
    uint16_t flags;       // StreamFlag bits; 0 = free
    uint16_t handle;      // DOS handle
    uint16_t buffer_seg;  // buffer on the heap (offset 0 of a normalised block); 0 = none
    uint16_t buffer_size;
    uint16_t pos;         // next byte in the buffer
    uint16_t fill;        // bytes in the buffer (read) or written into it (write)
    uint32_t base;        // file position of the buffer's first byte
};

// The line-list object as it lies on the heap; the prototype lies in the tools' data.
struct LineListObject {
    uint32_t lines;     // far pointer to the slot array (far pointers to zero-terminated texts)
    int16_t count;
    int16_t capacity;
    uint16_t ops[kLineListOps];  // routine numbers of the operations, in slot order
};

// The pushed-back input event of the console input routines.
struct InputEvent {
    uint16_t held;
    uint16_t column, row, code;
};

// Everything the tools keep between their calls, in their one data segment.
struct ToolData {
    StreamRecord streams[kStreams];
    // The heap: one DOS memory block taken at start.
    uint16_t heap_seg;
    uint16_t heap_paragraphs;
    // talpatch's path buffers, held for the whole run.
    char target_path[kPathBytes];
    char monitor_path[kPathBytes];
    char install_dir[kPathBytes];
    // Paths handed to DOS go through here (NUL-terminated).
    char dos_path[kPathBytes];
    uint8_t dta[64];  // find first / find next
    // Selection state of the timing choice.
    uint16_t generic_taken;
    MonitorTiming last_generic;
    uint16_t chosen_resolution[3];  // width, height, bits per pixel
    // The patch writer's work records.
    MonitorTiming record;
    reg8514::PatchTiming patch_timing;
    reg8514::PatchAreaHeader header_image;
    uint16_t trailer[2];
    // TALIX.CFG writer position.
    uint32_t cfg_writer_pos;
    // Console input.
    InputEvent pushed_event;
    uint16_t mouse_state;  // 0 not yet tested, 1 present, 2 absent
    LineListObject linelist_prototype;
};
#pragma pack(pop)

static_assert(sizeof(StreamRecord) == 16);
static_assert(sizeof(LineListObject) == 42);
static_assert(offsetof(ToolData, heap_seg) == 128);
static_assert(offsetof(ToolData, target_path) == 132);
static_assert(offsetof(ToolData, dos_path) == 132 + 3 * kPathBytes);
static_assert(offsetof(ToolData, dta) == 132 + 4 * kPathBytes);
static_assert(offsetof(ToolData, generic_taken) == 1220);
static_assert(offsetof(ToolData, record) == 1304);
static_assert(offsetof(ToolData, cfg_writer_pos) == 1472);
static_assert(sizeof(ToolData) == 1528);

}  // namespace tools
