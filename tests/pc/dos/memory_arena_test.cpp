#include <gtest/gtest.h>

#include "pc/dos/memory_arena.h"

namespace {

using pc::dos_error::kArenaTrashed;
using pc::dos_error::kInvalidBlock;
using pc::dos_error::kNotEnoughMemory;

struct Arena : ::testing::Test {
    pc::Memory mem;
    // 0x1000 paragraphs from 0x1000: one free block of 0xFFF paragraphs after its control block.
    pc::MemoryArena arena{mem, 0x1000, 0x2000};
};

TEST_F(Arena, StartsAsOneFreeLastBlock) {
    auto blocks = arena.blocks();
    ASSERT_TRUE(blocks);
    ASSERT_EQ(blocks->size(), 1u);
    EXPECT_EQ(mem.read8(pc::linear(0x1000, 0)), 'Z');
    EXPECT_EQ((*blocks)[0].size, 0xFFF);
    EXPECT_EQ(*arena.largest_free(), 0xFFF);
}

TEST_F(Arena, AllocationsAreFirstFitAndWrittenAsControlBlocks) {
    auto a = arena.allocate(0x10, 0x0123);
    auto b = arena.allocate(0x20, 0x0456);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a.value, 0x1001);
    EXPECT_EQ(b.value, 0x1001 + 0x10 + 1);
    EXPECT_EQ(mem.read8(pc::linear(0x1000, 0)), 'M');
    EXPECT_EQ(mem.read16(pc::linear(0x1000, 1)), 0x0123);
    EXPECT_EQ(mem.read16(pc::linear(0x1000, 3)), 0x10);
    EXPECT_EQ(*arena.largest_free(), 0xFFF - 0x30 - 2);
    // A freed hole is taken again by the next allocation that fits.
    EXPECT_EQ(arena.free(a.value), 0);
    EXPECT_EQ(arena.allocate(0x08, 1).value, 0x1001);
}

TEST_F(Arena, NotEnoughMemoryReportsTheLargestBlock) {
    ASSERT_TRUE(arena.allocate(0x800, 1).ok());
    uint16_t largest = 0;
    auto big = arena.allocate(0x900, 1, &largest);
    EXPECT_EQ(big.error, kNotEnoughMemory);
    EXPECT_EQ(largest, 0xFFF - 0x800 - 1);
}

TEST_F(Arena, FreedNeighboursJoin) {
    auto a = arena.allocate(0x100, 1), b = arena.allocate(0x100, 1), c = arena.allocate(0x100, 1);
    arena.free(a.value);
    arena.free(b.value);
    // a and b together hold 0x201 paragraphs: an allocation of that size fits where they were.
    EXPECT_EQ(arena.allocate(0x201, 2).value, a.value);
    EXPECT_TRUE(c.ok());
}

TEST_F(Arena, FreeAndResizeRefuseWhatIsNoBlock) {
    auto a = arena.allocate(0x100, 1);
    EXPECT_EQ(arena.free(uint16_t(a.value + 1)), kInvalidBlock);
    EXPECT_EQ(arena.free(0x0500), kInvalidBlock);
    // An 'M' written inside a block is no control block of the chain.
    mem.write8(pc::linear(uint16_t(a.value + 0x10), 0), 'M');
    EXPECT_EQ(arena.free(uint16_t(a.value + 0x11)), kInvalidBlock);
    EXPECT_EQ(arena.resize(0x0500, 1), kInvalidBlock);
}

TEST_F(Arena, ResizeShrinksAndGrowsInPlace) {
    auto a = arena.allocate(0x100, 1);
    ASSERT_EQ(arena.resize(a.value, 0x20), 0);
    EXPECT_EQ(arena.block(a.value)->size, 0x20);
    ASSERT_EQ(arena.resize(a.value, 0x300), 0);
    EXPECT_EQ(arena.block(a.value)->size, 0x300);
    auto b = arena.allocate(0x10, 1);
    EXPECT_EQ(b.value, a.value + 0x301);
    uint16_t largest = 0;
    EXPECT_EQ(arena.resize(a.value, 0x400, &largest), kNotEnoughMemory);
    EXPECT_EQ(largest, 0x300);  // the block behind is taken
}

TEST_F(Arena, GrowingPastTheEndTakesWhatThereIs) {
    auto a = arena.allocate(0x100, 1);
    uint16_t largest = 0;
    EXPECT_EQ(arena.resize(a.value, 0xFFFF, &largest), kNotEnoughMemory);
    EXPECT_EQ(largest, 0xFFF);
    EXPECT_EQ(arena.block(a.value)->size, 0xFFF);  // as DOS leaves it: as large as it could grow
}

TEST_F(Arena, DamagedChainIsError7) {
    auto a = arena.allocate(0x100, 1);
    mem.write8(pc::linear(uint16_t(a.value - 1), 0), 'X');
    EXPECT_EQ(arena.allocate(1, 1).error, kArenaTrashed);
    EXPECT_EQ(arena.free(a.value), kArenaTrashed);
    EXPECT_EQ(arena.resize(a.value, 1), kArenaTrashed);
    EXPECT_FALSE(arena.largest_free());

    mem.write8(pc::linear(uint16_t(a.value - 1), 0), 'M');
    mem.write16(pc::linear(uint16_t(a.value - 1), 3), 0xF000);  // runs past the end of memory
    EXPECT_EQ(arena.allocate(1, 1).error, kArenaTrashed);
}

TEST_F(Arena, FreeOwnedByFreesOnlyThatOwner) {
    auto a = arena.allocate(0x10, 7), b = arena.allocate(0x10, 8), c = arena.allocate(0x10, 7);
    arena.free_owned_by(7);
    EXPECT_EQ(arena.block(a.value)->owner, 0);
    EXPECT_EQ(arena.block(b.value)->owner, 8);
    EXPECT_EQ(arena.block(c.value)->owner, 0);
    EXPECT_GT(arena.block(c.value)->size, 0x10);  // joined with the free rest behind it
}

}  // namespace
