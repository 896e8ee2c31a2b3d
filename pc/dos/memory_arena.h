#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/core/memory.h"
#include "pc/dos/dos_errors.h"

namespace pc {

// One memory control block of the chain, as found in memory.
struct McbInfo {
    uint16_t mcb = 0;     // segment of the control block; the block's memory starts at mcb + 1
    uint16_t owner = 0;   // PSP segment of the owner, 0 = free
    uint16_t size = 0;    // paragraphs, control block not counted
    bool last = false;    // 'Z' block

    uint16_t segment() const { return uint16_t(mcb + 1); }
};

// DOS memory: a chain of memory control blocks in simulated memory, from the first block up to the end of
// conventional memory. Each block starts with its 16-byte control block: 'M' (or 'Z' for the last), the
// owner's PSP segment, the size in paragraphs and, for a program's blocks, its name at offset 8. The chain
// is walked from memory on every call, so a program that overwrites a control block gets error 7 as from
// DOS. Allocation takes the first block that fits.
class MemoryArena {
public:
    static constexpr uint16_t kNameOffset = 8;

    // Lays one free block over [first_mcb, end_segment).
    MemoryArena(Memory& mem, uint16_t first_mcb, uint16_t end_segment);

    // The block's segment (after its control block). On kNotEnoughMemory `largest` holds the largest
    // free block.
    DosResult<uint16_t> allocate(uint16_t paragraphs, uint16_t owner, uint16_t* largest = nullptr);
    uint16_t free(uint16_t segment);
    // Grows or shrinks a block in place. When it cannot grow as far as asked, it grows as far as it can
    // (as DOS does), the result is kNotEnoughMemory and `largest` holds that size.
    uint16_t resize(uint16_t segment, uint16_t paragraphs, uint16_t* largest = nullptr);

    // Largest free block in paragraphs; nothing when the chain is damaged.
    std::optional<uint16_t> largest_free();
    // The block whose memory starts at `segment`, when it is one of the chain.
    std::optional<McbInfo> block(uint16_t segment) const;
    // Every block from the first, or nothing when the chain is damaged.
    std::optional<std::vector<McbInfo>> blocks() const;

    void set_owner(uint16_t segment, uint16_t owner);
    void set_name(uint16_t segment, const std::string& name);
    // Frees every block owned by `owner` (what DOS does when a program ends).
    void free_owned_by(uint16_t owner);

    uint16_t first_mcb() const { return first_; }
    uint16_t end_segment() const { return end_; }

private:
    McbInfo read(uint16_t mcb) const;
    void write(const McbInfo& b);
    // Joins every free block with the free blocks that follow it.
    bool coalesce();
    // Splits `b` so that it keeps `paragraphs`; the rest becomes a free block behind it.
    void split(McbInfo b, uint16_t paragraphs);

    Memory& mem_;
    uint16_t first_, end_;
};

}  // namespace pc
