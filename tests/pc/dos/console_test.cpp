#include "tests/pc/dos/dos_fixture.h"

#include "pc/core/errors.h"

namespace {

using pc::FarPtr;
using pc::Regs;

struct Console : ::testing::Test, dostest::DosMachine {
    dostest::HostCaller host{dos, m};
};

TEST_F(Console, StringAndCharacterOutputGoToTheCurrentProgram) {
    Regs r = host.regs();
    r.dx = host.put(0x10, "Text with \xC9\xCD box$ and not this");
    r = host.ah(0x09, r);
    EXPECT_EQ(r.al(), '$');
    r = host.regs();
    r.dx = '!';
    host.ah(0x02, r);
    r.dx = 'x';
    host.ah(0x06, r);
    EXPECT_EQ(dos.output_of(host.psp), "Text with \xC9\xCD box!x");
    EXPECT_EQ(dos.console_text(), "Text with \xC9\xCD box!x");
}

TEST_F(Console, WritesToStandardOutputAreConsoleOutput) {
    EXPECT_EQ(host.write(1, "via handle 1\r\n"), 14);
    EXPECT_EQ(host.write(2, "and 2"), 5);
    EXPECT_EQ(dos.output_of(host.psp), "via handle 1\r\nand 2");
}

TEST_F(Console, InputComesFromTheKeyQueue) {
    bios.push_key(0x1E61);  // 'a'
    bios.push_key(0x3062);  // 'b'
    bios.push_key(0x3B00);  // F1: extended, 0 then its scan code
    bios.push_key(0x2064);  // 'd'
    EXPECT_EQ(host.ah(0x01, host.regs()).al(), 'a');  // echoed
    EXPECT_EQ(host.ah(0x07, host.regs()).al(), 'b');
    EXPECT_EQ(host.ah(0x08, host.regs()).al(), 0);
    EXPECT_EQ(host.ah(0x08, host.regs()).al(), 0x3B);
    EXPECT_EQ(host.ah(0x0B, host.regs()).al(), 0xFF);
    Regs r = host.regs();
    r.dx = 0x00FF;
    r = host.ah(0x06, r);
    EXPECT_FALSE(r.zero());
    EXPECT_EQ(r.al(), 'd');
    r = host.ah(0x06, r);
    EXPECT_TRUE(r.zero());  // nothing waiting: no wait either
    EXPECT_EQ(host.ah(0x0B, host.regs()).al(), 0x00);
    EXPECT_EQ(dos.output_of(host.psp), "a");
}

TEST_F(Console, ReadingAnEmptyQueueFailsLoudly) {
    for (uint8_t fn : {0x01, 0x07, 0x08}) EXPECT_THROW(host.ah(fn, host.regs()), pc::MachineError) << int(fn);
}

TEST_F(Console, FlushThenReadTakesOnlyKeysTypedAfterwards) {
    bios.push_key(0x1E61);
    bios.push_key(0x3062);
    Regs r = host.regs();
    r.set_al(0x06);
    r.dx = 0xFF;
    r = host.ah(0x0C, r);
    EXPECT_TRUE(r.zero());
    EXPECT_EQ(bios.keys_waiting(), 0u);
    r = host.regs();
    r.set_al(0x07);
    EXPECT_THROW(host.ah(0x0C, r), pc::MachineError);
}

TEST_F(Console, VectorsVersionAndUnknownFunctions) {
    Regs r = host.regs();
    r.ax = 0x2560;
    r.ds = 0x1234;
    r.dx = 0x5678;
    host.int21(r);
    EXPECT_EQ(m.vector(0x60), (FarPtr{0x1234, 0x5678}));
    r = host.regs();
    r.ax = 0x3560;
    r = host.int21(r);
    EXPECT_EQ(r.es, 0x1234);
    EXPECT_EQ(r.bx, 0x5678);

    for (auto [major, minor] : {std::pair{2, 10}, {10, 0}, {5, 0}}) {
        dos.set_version(uint8_t(major), uint8_t(minor));
        r = host.ah(0x30, host.regs());
        EXPECT_EQ(r.al(), major);
        EXPECT_EQ(r.ah(), minor);
    }
    r = host.ah(0x99, host.regs());
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, pc::dos_error::kInvalidFunction);
}

TEST_F(Console, MemoryServicesWorkOnTheChain) {
    // The host holds 0x1010 paragraphs; the rest of memory is free.
    Regs r = host.regs();
    r.bx = 0xFFFF;
    r = host.ah(0x48, r);
    ASSERT_TRUE(r.carry());
    EXPECT_EQ(r.ax, pc::dos_error::kNotEnoughMemory);
    const uint16_t largest = r.bx;
    EXPECT_EQ(largest, *dos.arena().largest_free());
    r = host.regs();
    r.bx = largest;
    r = host.ah(0x48, r);
    ASSERT_FALSE(r.carry());
    const uint16_t seg = r.ax;
    EXPECT_EQ(dos.arena().block(seg)->owner, host.psp);
    r = host.regs();
    r.es = seg;
    r.bx = 0x10;
    EXPECT_FALSE(host.ah(0x4A, r).carry());
    r.es = uint16_t(seg + 1);
    r = host.ah(0x49, r);
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, pc::dos_error::kInvalidBlock);
    r = host.regs();
    r.es = seg;
    EXPECT_FALSE(host.ah(0x49, r).carry());
    // A control block overwritten by a program: DOS reports the arena as destroyed.
    m.mem().write8(pc::linear(uint16_t(host.psp - 1), 0), 0);
    r = host.regs();
    r.bx = 1;
    r = host.ah(0x48, r);
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, pc::dos_error::kArenaTrashed);
}

}  // namespace
