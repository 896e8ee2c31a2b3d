#include <gtest/gtest.h>

#include <set>

#include "tests/pc/xms/xms_machine.h"

namespace {

using pc::Regs;
using pc::XmsBlockInfo;
using pc::XmsConfig;
using xms_test::XmsMachine;

XmsConfig sized(uint32_t kb, uint16_t handles = 32) {
    XmsConfig c;
    c.total_kb = kb;
    c.handle_count = handles;
    return c;
}

void expect_free(XmsMachine& x, uint16_t largest, uint16_t total) {
    Regs r = x.call(0x08);
    EXPECT_EQ(r.ax, largest);
    EXPECT_EQ(r.dx, total);
    EXPECT_EQ(r.bl(), total ? 0x00 : 0xA0);
}

TEST(XmsMemory, AllocateAndFreeShowInTheFreeCountsAndTheReport) {
    XmsMachine x(sized(1024));
    expect_free(x, 1024, 1024);
    Regs r = x.call(0x09, 256);
    ASSERT_EQ(r.ax, 1);
    uint16_t h = r.dx;
    EXPECT_NE(h, 0);
    expect_free(x, 768, 768);
    EXPECT_EQ(x.xms.allocated(), (std::vector<XmsBlockInfo>{{h, 256, 0}}));
    EXPECT_NE(x.xms.allocation_report().find("256 KB"), std::string::npos) << x.xms.allocation_report();

    r = x.call(0x0A, h);
    EXPECT_EQ(r.ax, 1);
    expect_free(x, 1024, 1024);
    EXPECT_TRUE(x.xms.allocated().empty());
    EXPECT_EQ(x.xms.allocation_report(), "no XMS blocks allocated");

    r = x.call(0x0A, h);  // freed twice
    EXPECT_EQ(r.ax, 0);
    EXPECT_EQ(r.bl(), 0xA2);
}

TEST(XmsMemory, HandlesAreDistinctAndBadOnesAreRefused) {
    XmsMachine x(sized(1024));
    std::set<uint16_t> handles;
    for (int i = 0; i < 5; ++i) handles.insert(x.alloc(16));
    EXPECT_EQ(handles.size(), 5u);
    EXPECT_EQ(handles.count(0), 0u);
    for (uint16_t bad : {uint16_t(0), uint16_t(*handles.begin() + 1), uint16_t(*handles.rbegin() + 10), uint16_t(0xFFFF)}) {
        for (uint8_t fn : {uint8_t(0x0A), uint8_t(0x0C), uint8_t(0x0D), uint8_t(0x0E)}) {
            Regs r = x.call(fn, bad);
            EXPECT_EQ(r.ax, 0) << "function " << int(fn) << " handle " << bad;
            EXPECT_EQ(r.bl(), 0xA2) << "function " << int(fn) << " handle " << bad;
        }
    }
    EXPECT_EQ(x.xms.allocated().size(), 5u);
}

TEST(XmsMemory, FreeMemoryFragmentsAndTheLargestBlockIsWhatFits) {
    XmsMachine x(sized(300));
    uint16_t a = x.alloc(100), b = x.alloc(100), c = x.alloc(100);
    expect_free(x, 0, 0);
    EXPECT_EQ(x.call(0x09, 1).bl(), 0xA0);
    x.call(0x0A, b);
    expect_free(x, 100, 100);
    Regs r = x.call(0x09, 150);
    EXPECT_EQ(r.ax, 0);
    EXPECT_EQ(r.bl(), 0xA0);
    x.call(0x0A, c);
    expect_free(x, 200, 200);
    EXPECT_EQ(x.call(0x09, 150).ax, 1);
    x.call(0x0A, a);
    expect_free(x, 100, 150);
}

TEST(XmsMemory, RunningOutOfHandles) {
    XmsMachine x(sized(1024, 2));
    uint16_t a = x.alloc(1);
    x.alloc(0);  // a handle without memory still takes a handle
    Regs r = x.call(0x09, 1);
    EXPECT_EQ(r.ax, 0);
    EXPECT_EQ(r.bl(), 0xA1);
    x.call(0x0A, a);
    EXPECT_EQ(x.call(0x09, 1).ax, 1);
}

TEST(XmsMemory, LockUnlockAndHandleInformation) {
    XmsMachine x(sized(1024, 8));
    x.alloc(64);
    uint16_t h = x.alloc(32);
    Regs r = x.call(0x0C, h);
    ASSERT_EQ(r.ax, 1);
    uint32_t linear = (uint32_t(r.dx) << 16) | r.bx;
    EXPECT_EQ(linear, 0x100000u + 64 * 1024);  // laid out after the first block, above 1 MiB
    r = x.call(0x0E, h);
    EXPECT_EQ(r.ax, 1);
    EXPECT_EQ(r.bh(), 1);  // lock count
    EXPECT_EQ(r.bl(), 6);  // free handles
    EXPECT_EQ(r.dx, 32);
    r = x.call(0x0A, h);  // a locked block stays
    EXPECT_EQ(r.ax, 0);
    EXPECT_EQ(r.bl(), 0xAB);
    EXPECT_EQ(x.call(0x0D, h).ax, 1);
    r = x.call(0x0D, h);
    EXPECT_EQ(r.ax, 0);
    EXPECT_EQ(r.bl(), 0xAA);
    EXPECT_EQ(x.call(0x0A, h).ax, 1);
}

TEST(XmsMemory, InjectedAllocationFailuresComeFirstThenTheRealAnswers) {
    XmsConfig cfg = sized(100);
    cfg.fail_first_allocs = 2;
    XmsMachine x(cfg);
    for (int i = 0; i < 2; ++i) {
        Regs r = x.call(0x09, 16);
        EXPECT_EQ(r.ax, 0);
        EXPECT_EQ(r.bl(), 0xA0);
    }
    expect_free(x, 100, 100);  // the failures took nothing
    EXPECT_EQ(x.call(0x09, 16).ax, 1);
    EXPECT_EQ(x.call(0x09, 200).bl(), 0xA0);
}

TEST(XmsMemory, TestAccessToABlockIsBounded) {
    XmsMachine x(sized(64));
    uint16_t h = x.alloc(1);
    std::vector<uint8_t> data = xms_test::pattern(16, 3);
    x.xms.write_block(h, 1008, data);
    EXPECT_EQ(x.xms.read_block(h, 1008, 16), data);
    EXPECT_THROW(x.xms.read_block(h, 1009, 16), std::out_of_range);
    EXPECT_THROW(x.xms.read_block(h, 0xFFFFFFFF, 2), std::out_of_range);
    EXPECT_THROW(x.xms.write_block(h, 1020, data), std::out_of_range);
    EXPECT_THROW(x.xms.read_block(uint16_t(h + 10), 0, 1), std::out_of_range);
}

}  // namespace
