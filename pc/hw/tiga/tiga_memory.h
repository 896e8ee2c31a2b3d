#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace pc {

// The memory of a TIGA board as the host sees it: addresses count bits. The frame buffer (video memory)
// lies at kTigaFrameBase, the board's free memory (the heap the graphics manager gives out) from
// kTigaHeapBase; nothing else answers. The heap hands out blocks by address (malloc, free, shrink) and by
// handle (the handle's block has an address of its own), first fit from the lowest address.
constexpr uint32_t kTigaHeapBase = 0x00100000;   // the first 128 KB hold the graphics manager's own code
constexpr uint32_t kTigaFrameBase = 0xFE000000;

class TigaMemory {
public:
    TigaMemory(uint32_t heap_bytes, uint32_t frame_bytes);

    // Allocation: the block's bit address, or 0 when no free piece is large enough (also for size 0).
    uint32_t allocate(uint32_t bytes);
    // Frees the block at address; false when no block starts there.
    bool release(uint32_t address);
    // Shrinks the block at address to `bytes` (at least 1, at most its size); false when that is not possible.
    bool shrink(uint32_t address, uint32_t bytes);
    // Handles: 0 when no memory.
    uint16_t allocate_handle(uint32_t bytes);
    std::optional<uint32_t> handle_address(uint16_t handle) const;
    bool release_handle(uint16_t handle);
    bool set_handle_flags(uint16_t handle, uint16_t flags);
    std::optional<uint16_t> handle_flags(uint16_t handle) const;
    uint32_t free_bytes() const;
    size_t block_count() const { return blocks_.size(); }

    // The bytes at a bit address, when the whole range lies in the frame buffer or inside one block of the
    // heap (a byte-aligned address); empty otherwise.
    std::span<uint8_t> bytes(uint32_t address, uint32_t count);
    // The bytes from a bit address to the end of the block (or frame buffer) it lies in.
    std::span<uint8_t> bytes_to_end(uint32_t address);
    std::span<uint8_t> frame() { return frame_; }
    std::span<const uint8_t> frame() const { return frame_; }

    // The heap with its blocks and the frame buffer, for a machine snapshot. Restoring copies the bytes
    // back in place: whoever holds a view of the frame buffer still sees it.
    struct Saved;
    std::shared_ptr<const Saved> save() const;
    void restore(const Saved& s);

private:
    struct Block {
        uint32_t bytes;
        uint16_t handle;  // 0: a block given out by address
        uint16_t flags;
    };
    std::optional<uint32_t> find_free(uint32_t bytes) const;  // heap offset
    const Block* block_of_handle(uint16_t handle, uint32_t* offset) const;

    std::vector<uint8_t> heap_;
    std::vector<uint8_t> frame_;
    std::map<uint32_t, Block> blocks_;  // by byte offset in the heap
    uint16_t next_handle_ = 1;
};

}  // namespace pc
