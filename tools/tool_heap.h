#pragma once
#include <cstdint>
#include <optional>

#include "pc/core/far_ptr.h"
#include "tools/tool.h"

// The tools' heap: one DOS memory block taken at start, cut into paragraph-aligned nodes, each opened by a
// one-paragraph header (a mark, its state, its size and its neighbour's size), as a DOS C library's far
// heap keeps them. Blocks are handed out as far pointers at offset 0 of their own segment.
namespace tools::heap {

constexpr uint16_t kWantedParagraphs = 0x2000;  // 128 KiB, or what DOS has left
constexpr uint32_t kMaxBlockBytes = 0xFFF0;

// Takes the heap block from DOS (up to kWantedParagraphs); no heap when DOS has none.
void init(Tool& t);
std::optional<pc::FarPtr> alloc(Tool& t, uint32_t bytes);
// A buffer of min(wanted, limit) bytes, at least 1, halved until the heap has it: the block and its size.
struct Buffer {
    pc::FarPtr block;
    uint32_t size;
};
std::optional<Buffer> alloc_halving(Tool& t, uint32_t wanted, uint32_t limit);
// Gives a block back; a pointer that names no block of the heap is a fault of the program.
void free(Tool& t, pc::FarPtr block);

enum class State { empty, sound, bad_start, bad_node };
// Walks the heap's nodes.
State check(Tool& t);
// Bytes of the largest free block (for tests of a heap that runs short).
uint32_t largest_free(Tool& t);

}  // namespace tools::heap
