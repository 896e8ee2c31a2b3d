#include <gtest/gtest.h>

#include "tests/pc/xms/xms_machine.h"

namespace {

using pc::Regs;
using pc::XmsConfig;
using pc::XmsMoveBlock;
using xms_test::pattern;
using xms_test::XmsMachine;

constexpr uint16_t kSeg = XmsMachine::kBufferSeg;
constexpr uint32_t kBufferLinear = uint32_t(kSeg) << 4;

XmsMoveBlock to_xms(uint16_t handle, uint32_t offset, uint32_t length, uint16_t seg, uint16_t off) {
    return XmsMoveBlock{length, 0, XmsMachine::far(seg, off), handle, offset};
}
XmsMoveBlock from_xms(uint16_t handle, uint32_t offset, uint32_t length, uint16_t seg, uint16_t off) {
    return XmsMoveBlock{length, handle, offset, 0, XmsMachine::far(seg, off)};
}

TEST(XmsMove, ConventionalToXmsAndBackAgain) {
    XmsMachine x;
    uint16_t h = x.alloc(512);
    x.fill_conventional(kBufferLinear, 2048, 11);
    Regs r = x.move(to_xms(h, 255 * 2048, 2048, kSeg, 0));
    ASSERT_EQ(r.ax, 1) << std::hex << int(r.bl());
    EXPECT_EQ(x.xms.read_block(h, 255 * 2048, 2048), pattern(2048, 11));
    EXPECT_EQ(x.xms.read_block(h, 254 * 2048, 2048), std::vector<uint8_t>(2048, 0));  // only the slot asked for

    r = x.move(from_xms(h, 255 * 2048, 2048, 0x2800, 0x0010));
    ASSERT_EQ(r.ax, 1) << std::hex << int(r.bl());
    EXPECT_EQ(x.conventional(0x28010, 2048), pattern(2048, 11));
    EXPECT_EQ(x.m.mem().read8(0x28010 + 2048), 0);  // nothing past the length
    EXPECT_EQ(x.m.mem().read8(0x2800F), 0);
}

TEST(XmsMove, BetweenBlocksAndInsideConventionalMemory) {
    XmsMachine x;
    uint16_t a = x.alloc(4), b = x.alloc(4);
    x.xms.write_block(a, 100, pattern(64, 5));
    ASSERT_EQ(x.move(XmsMoveBlock{64, a, 100, b, 4000}).ax, 1);
    EXPECT_EQ(x.xms.read_block(b, 4000, 64), pattern(64, 5));

    x.fill_conventional(kBufferLinear, 32, 9);
    ASSERT_EQ(x.move(XmsMoveBlock{32, 0, XmsMachine::far(kSeg, 0), 0, XmsMachine::far(0x2100, 0)}).ax, 1);
    EXPECT_EQ(x.conventional(0x21000, 32), pattern(32, 9));
}

TEST(XmsMove, OverlapWithTheSourceBelowTheDestinationCopiesCorrectly) {
    XmsMachine x;
    uint16_t h = x.alloc(1);
    x.xms.write_block(h, 0, pattern(64, 1));
    ASSERT_EQ(x.move(XmsMoveBlock{64, h, 0, h, 10}).ax, 1);
    EXPECT_EQ(x.xms.read_block(h, 10, 64), pattern(64, 1));

    x.fill_conventional(kBufferLinear, 64, 2);
    ASSERT_EQ(x.move(XmsMoveBlock{64, 0, XmsMachine::far(kSeg, 0), 0, XmsMachine::far(kSeg, 6)}).ax, 1);
    EXPECT_EQ(x.conventional(kBufferLinear + 6, 64), pattern(64, 2));
}

TEST(XmsMove, ZeroLengthMovesNothingAndSucceeds) {
    XmsMachine x;
    uint16_t h = x.alloc(1);
    x.fill_conventional(kBufferLinear, 16, 4);
    EXPECT_EQ(x.move(to_xms(h, 1024, 0, kSeg, 0)).ax, 1);  // at the very end of the block
    EXPECT_EQ(x.xms.read_block(h, 0, 16), std::vector<uint8_t>(16, 0));
}

// Every refused move answers its code and leaves both sides as they were.
TEST(XmsMove, RefusedMovesTouchNothing) {
    struct Case {
        const char* what;
        uint32_t length;
        int source;  // 0 conventional, 1 the 1 KB block, 2 the 4 KB block, -1 a handle never given, -2 freed
        uint32_t source_offset;
        int dest;
        uint32_t dest_offset;
        uint8_t error;
    };
    const uint32_t buf = XmsMachine::far(kSeg, 0);
    const Case cases[] = {
        {"odd length", 33, 0, buf, 1, 0, 0xA7},
        {"odd length of one byte", 1, 1, 0, 0, buf, 0xA7},
        {"source handle never given", 16, -1, 0, 1, 0, 0xA3},
        {"source handle freed", 16, -2, 0, 1, 0, 0xA3},
        {"source offset at the end", 2, 1, 1024, 0, buf, 0xA4},
        {"source offset far past the end", 2, 1, 0xFFFFFFF0, 0, buf, 0xA4},
        {"source far pointer above 1 MiB", 16, 0, XmsMachine::far(0xFFFF, 0x0010), 1, 0, 0xA4},
        {"source far pointer at FFFF:FFFF", 2, 0, XmsMachine::far(0xFFFF, 0xFFFF), 1, 0, 0xA4},
        {"destination handle never given", 16, 0, buf, -1, 0, 0xA5},
        {"destination handle freed", 16, 1, 0, -2, 0, 0xA5},
        {"destination offset at the end", 2, 0, buf, 1, 1024, 0xA6},
        {"destination far pointer above 1 MiB", 16, 1, 0, 0, XmsMachine::far(0xFFFF, 0x0100), 0xA6},
        {"length past the end of the source", 1024, 1, 2, 0, buf, 0xA7},
        {"length past the end of the destination", 16, 0, buf, 1, 1010, 0xA7},
        {"length past the end of 1 MiB", 32, 1, 0, 0, XmsMachine::far(0xFFFF, 0x0000), 0xA7},
        {"length past the end of 1 MiB, source", 64, 0, XmsMachine::far(0xF000, 0xFFF0), 2, 0, 0xA7},
        {"length near 4 GiB", 0xFFFFFFFE, 1, 0, 2, 0, 0xA7},
        {"length that wraps an offset to 0", 0xFFFFFFFE, 1, 2, 2, 2, 0xA7},
        {"overlap with the source above the destination", 64, 2, 10, 2, 0, 0xA8},
        {"overlap in conventional memory, source above", 64, 0, XmsMachine::far(kSeg, 6), 0, buf, 0xA8},
        {"overlap through different far pointers", 64, 0, XmsMachine::far(kSeg + 1, 0), 0, XmsMachine::far(kSeg, 8), 0xA8},
    };
    for (const Case& c : cases) {
        XmsMachine x;
        uint16_t small = x.alloc(1), large = x.alloc(4), freed = x.alloc(1);
        x.call(0x0A, freed);
        auto handle = [&](int which) -> uint16_t {
            switch (which) {
            case 0: return 0;
            case 1: return small;
            case 2: return large;
            case -1: return 0x7777;
            default: return freed;
            }
        };
        x.fill_conventional(kBufferLinear, 0x200, 3);
        x.xms.write_block(small, 0, pattern(1024, 4));
        x.xms.write_block(large, 0, pattern(4096, 5));
        XmsMoveBlock{c.length, handle(c.source), c.source_offset, handle(c.dest), c.dest_offset}.write(
            x.m.mem(), XmsMachine::kMoveBlockAt);
        x.call(0x00);  // leaves the stack as the move will leave it
        std::vector<uint8_t> conventional(x.m.mem().raw().begin(), x.m.mem().raw().end());

        Regs r = x.move_written();
        EXPECT_EQ(r.ax, 0) << c.what;
        EXPECT_EQ(r.bl(), c.error) << c.what;
        EXPECT_TRUE(std::equal(conventional.begin(), conventional.end(), x.m.mem().raw().begin())) << c.what;
        EXPECT_EQ(x.xms.read_block(small, 0, 1024), pattern(1024, 4)) << c.what;
        EXPECT_EQ(x.xms.read_block(large, 0, 4096), pattern(4096, 5)) << c.what;
    }
}

TEST(XmsMove, InjectedFailuresHitValidMovesOnly) {
    XmsConfig cfg;
    cfg.fail_first_moves = 2;
    XmsMachine x(cfg);
    uint16_t h = x.alloc(1);
    x.fill_conventional(kBufferLinear, 16, 8);
    Regs r = x.move(to_xms(h, 1, 15, kSeg, 0));  // a bad request keeps its own code and uses no failure
    EXPECT_EQ(r.bl(), 0xA7);
    for (int i = 0; i < 2; ++i) {
        r = x.move(to_xms(h, 0, 16, kSeg, 0));
        EXPECT_EQ(r.ax, 0);
        EXPECT_EQ(r.bl(), 0xA9);
        EXPECT_EQ(x.xms.read_block(h, 0, 16), std::vector<uint8_t>(16, 0));
    }
    EXPECT_EQ(x.move(to_xms(h, 0, 16, kSeg, 0)).ax, 1);
    EXPECT_EQ(x.xms.read_block(h, 0, 16), pattern(16, 8));
}

TEST(XmsMove, MovesThatAlwaysFail) {
    XmsConfig cfg;
    cfg.fail_all_moves = true;
    XmsMachine x(cfg);
    uint16_t h = x.alloc(1);
    x.xms.write_block(h, 0, pattern(16, 6));
    for (int i = 0; i < 5; ++i) {
        Regs r = x.move(from_xms(h, 0, 16, kSeg, 0));
        EXPECT_EQ(r.ax, 0);
        EXPECT_EQ(r.bl(), 0xA9);
    }
    EXPECT_EQ(x.conventional(kBufferLinear, 16), std::vector<uint8_t>(16, 0));
}

TEST(XmsMove, TheMoveBlockIsReadWhereDsSiPoints) {
    XmsMachine x;
    uint16_t h = x.alloc(1);
    x.fill_conventional(kBufferLinear, 8, 1);
    // Laid by hand, byte by byte, as a program's data segment holds it.
    const uint8_t record[16] = {8, 0, 0, 0, 0, 0, 0x00, 0x00, uint8_t(kSeg), uint8_t(kSeg >> 8),
                                uint8_t(h), uint8_t(h >> 8), 0x20, 0x00, 0x00, 0x00};
    for (uint16_t i = 0; i < 16; ++i) x.m.mem().write8(pc::FarPtr{0x3100, uint16_t(0x40 + i)}, record[i]);
    Regs r = x.regs();
    r.set_ah(0x0B);
    r.ds = 0x3100;
    r.si = 0x0040;
    x.m.far_call(x.entry(), r);
    ASSERT_EQ(r.ax, 1);
    EXPECT_EQ(x.xms.read_block(h, 0x20, 8), pattern(8, 1));
}

}  // namespace
