#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "pc/core/memory.h"

namespace {

using pc::FarPtr;
using pc::Memory;

TEST(Memory, LinearAddressWrapsAtOneMegabyte) {
    EXPECT_EQ((FarPtr{0xFFFF, 0x0010}).linear(), 0x00000u);
    EXPECT_EQ((FarPtr{0xFFFF, 0xFFFF}).linear(), 0x0FFEFu);
    EXPECT_EQ((FarPtr{0x1234, 0x5678}).linear(), 0x179B8u);
}

TEST(Memory, WordAtTopOfMemoryTakesHighByteFromZero) {
    Memory m;
    m.write16(0xFFFFFu, 0xBEEF);
    EXPECT_EQ(m.read8(0xFFFFFu), 0xEF);
    EXPECT_EQ(m.read8(0x00000u), 0xBE);
    EXPECT_EQ(m.read16(0xFFFFFu), 0xBEEF);
}

TEST(Memory, SegmentWordWrapsInsideItsSegment) {
    Memory m;
    m.write16(FarPtr{0x2000, 0xFFFF}, 0x1122);
    EXPECT_EQ(m.read8(FarPtr{0x2000, 0xFFFF}), 0x22);
    EXPECT_EQ(m.read8(FarPtr{0x2000, 0x0000}), 0x11);
    m.write32(FarPtr{0x3000, 0xFFFE}, 0xA1B2C3D4);
    EXPECT_EQ(m.read16(FarPtr{0x3000, 0xFFFE}), 0xC3D4);
    EXPECT_EQ(m.read16(FarPtr{0x3000, 0x0000}), 0xA1B2);
    EXPECT_EQ(m.read32(FarPtr{0x3000, 0xFFFE}), 0xA1B2C3D4u);
}

TEST(Memory, BlocksWrapAndStayInBounds) {
    Memory m;
    std::vector<uint8_t> in{1, 2, 3, 4, 5, 6};
    m.write_block(0xFFFFDu, in);
    std::vector<uint8_t> out(6);
    m.read_block(0xFFFFDu, out);
    EXPECT_EQ(out, in);
    EXPECT_EQ(m.read8(0u), 4);
    m.fill(0xFFFFFu, 3, 0x5A);
    EXPECT_EQ(m.read8(1u), 0x5A);
}

// A block at segment:offset is the bytes a string move reaches: offsets wrap inside the segment, the
// linear address at 1 MiB.
TEST(Memory, SegmentBlocksWrapInsideTheirSegment) {
    struct Case {
        FarPtr at;
        uint16_t first_off;  // where byte 0 lies, then on through the segment
    };
    for (const Case& c : {Case{{0x2000, 0x1000}, 0x1000}, Case{{0x2000, 0xFFFC}, 0xFFFC}, Case{{0xFFFF, 0xFFFE}, 0xFFFE}}) {
        SCOPED_TRACE(c.first_off);
        Memory m;
        const std::vector<uint8_t> in{1, 2, 3, 4, 5, 6, 7, 8};
        m.write_block(c.at, in);
        for (uint16_t i = 0; i < in.size(); ++i)
            EXPECT_EQ(m.read8(FarPtr{c.at.seg, uint16_t(c.first_off + i)}), in[i]);
        std::vector<uint8_t> out(in.size());
        m.read_block(c.at, out);
        EXPECT_EQ(out, in);
    }
}

// A segment block read over the watched bytes calls the watcher for each of them, as bytes read one by one do.
TEST(Memory, SegmentBlockReadCallsTheWatcherPerWatchedByte) {
    Memory m;
    int fired = 0;
    m.set_read_watch(0x46C, 0x46F, [&] { ++fired; });
    std::vector<uint8_t> block(0x20);
    m.read_block(FarPtr{0x40, 0x60}, block);
    EXPECT_EQ(fired, 4);
    m.read_block(FarPtr{0x40, 0x70}, block);
    EXPECT_EQ(fired, 4);
}

TEST(Memory, StringsAndFarPointers) {
    Memory m;
    m.write_string(FarPtr{0x100, 0}, "HELLO$");
    EXPECT_EQ(m.read_string(FarPtr{0x100, 0}, '$'), "HELLO");
    EXPECT_EQ(m.read_string(FarPtr{0x100, 0}), "HELLO$");
    m.write_far(FarPtr{0, 0x79 * 4}, FarPtr{0x1234, 0x0010});
    EXPECT_EQ(m.read16(FarPtr{0, 0x79 * 4}), 0x0010);
    EXPECT_EQ(m.read16(FarPtr{0, 0x79 * 4 + 2}), 0x1234);
    EXPECT_EQ(m.read_far(FarPtr{0, 0x79 * 4}), (FarPtr{0x1234, 0x0010}));
}

TEST(Memory, ReadWatchFiresOnceForAWord) {
    Memory m;
    int fired = 0;
    m.set_read_watch(0x46C, 0x46F, [&] { ++fired; });
    m.read16(FarPtr{0x40, 0x6C});
    EXPECT_EQ(fired, 1);
    m.read8(FarPtr{0x40, 0x6B});
    EXPECT_EQ(fired, 1);
    m.read16(FarPtr{0x40, 0x6B});  // overlaps the first byte
    EXPECT_EQ(fired, 2);
    m.read32(FarPtr{0x40, 0x6E});
    EXPECT_EQ(fired, 3);
    std::vector<uint8_t> block(0x480);
    m.read_block(0xFFFF0, block);  // runs past the end of memory and on over the watched bytes
    EXPECT_EQ(fired, 4);
    m.read_block(0xFFFF0, std::span<uint8_t>(block).first(0x10));  // ends at the last byte
    EXPECT_EQ(fired, 4);
}

}  // namespace
