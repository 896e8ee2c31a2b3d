#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "pc/xms/xms_error.h"

namespace pc {

// What a test sees of one allocated block.
struct XmsBlockInfo {
    uint16_t handle;
    uint32_t size_kb;
    uint8_t locks;
    bool operator==(const XmsBlockInfo&) const = default;
};

// Extended memory as the XMS driver manages it: a handle table and blocks laid out first-fit in one
// address range of `total_kb` kilobytes above 1 MiB, so that the free memory fragments as it would on a PC.
// The bytes themselves are host memory owned here, never part of the 1 MiB.
class ExtendedMemory {
public:
    static constexpr uint32_t kBase = 0x100000;  // linear address of the first kilobyte (no HMA)

    ExtendedMemory(uint32_t total_kb, uint16_t handle_count);

    XmsError allocate(uint32_t kb, uint16_t& handle);
    XmsError free(uint16_t handle);
    XmsError lock(uint16_t handle, uint32_t& linear);
    XmsError unlock(uint16_t handle);

    bool valid(uint16_t handle) const { return slot_of(handle) >= 0; }
    uint32_t size_bytes(uint16_t handle) const;
    uint8_t locks(uint16_t handle) const;
    // The block's bytes; empty for a handle that is not allocated.
    std::span<uint8_t> bytes(uint16_t handle);
    std::span<const uint8_t> bytes(uint16_t handle) const;

    uint32_t total_kb() const { return total_kb_; }
    uint32_t largest_free_kb() const;
    uint32_t total_free_kb() const;
    uint16_t free_handles() const;
    std::vector<XmsBlockInfo> allocated() const;

private:
    struct Block {
        bool used = false;
        uint32_t start_kb = 0;
        uint32_t size_kb = 0;
        uint8_t locks = 0;
        std::vector<uint8_t> bytes;
    };
    // Handles look like the addresses of 10-byte entries in a handle table, never 0.
    static constexpr uint16_t kFirstHandle = 0x1000;
    static constexpr uint16_t kHandleStride = 10;
    static uint16_t handle_of(size_t slot) { return uint16_t(kFirstHandle + slot * kHandleStride); }
    int slot_of(uint16_t handle) const;
    // Start of the first gap of at least `kb` kilobytes, or -1.
    int64_t first_fit(uint32_t kb) const;
    std::vector<const Block*> used_by_start() const;

    uint32_t total_kb_;
    std::vector<Block> slots_;
};

}  // namespace pc
