#include <gtest/gtest.h>

#include "pc/core/errors.h"
#include "tests/pc/xms/xms_machine.h"

namespace {

using pc::FarPtr;
using pc::Regs;
using pc::XmsConfig;
using xms_test::XmsMachine;

TEST(XmsDetection, Int2FReportsTheDriverAndItsEntry) {
    XmsMachine x;
    EXPECT_EQ(x.int2f(0x4300).al(), 0x80);
    Regs r = x.int2f(0x4310);
    EXPECT_EQ((FarPtr{r.es, r.bx}), (FarPtr{0xF000, 0xE010}));
    EXPECT_TRUE(x.m.has_routine(FarPtr{r.es, r.bx}));
    // The entry starts with the short jump that lets another program hook it.
    EXPECT_EQ(x.m.mem().read8(FarPtr{r.es, r.bx}), 0xEB);
}

TEST(XmsDetection, VersionFollowsTheConfiguration) {
    struct Case {
        int version;
        uint16_t ax;
    };
    for (Case c : {Case{2, 0x0200}, Case{3, 0x0300}}) {
        XmsConfig cfg;
        cfg.version = c.version;
        XmsMachine x(cfg);
        Regs r = x.call(0x00);
        EXPECT_EQ(r.ax, c.ax) << "version " << c.version;
        EXPECT_EQ(r.dx, 0) << "no high memory area with A20 off";
    }
}

TEST(XmsDetection, AbsentDriverLeavesInt2FAsItWas) {
    pc::Machine m;
    pc::Bios::install(m);
    FarPtr before = m.vector(0x2F);
    XmsConfig cfg;
    cfg.present = false;
    pc::Xms& xms = pc::Xms::install(m, cfg);
    EXPECT_FALSE(xms.present());
    EXPECT_EQ(m.vector(0x2F), before);
    Regs r;
    r.ss = 0x0700;
    r.sp = 0x0400;
    r.ax = 0x4300;
    m.interrupt(0x2F, r);
    EXPECT_EQ(r.ax, 0x4300);  // nobody answered
    EXPECT_FALSE(m.has_routine(FarPtr{0xF000, 0xE010}));
    EXPECT_TRUE(xms.allocated().empty());
}

TEST(XmsDetection, OtherMultiplexCallsReachThePreviousHandler) {
    pc::Machine m;
    pc::Bios::install(m);
    pc::OwnerId other = m.new_owner("print spooler");
    int seen = 0;
    m.bind(FarPtr{0x0900, 0x0000}, other, [&](Regs& r) {
        ++seen;
        r.set_al(0xFF);
        r.set_carry(true);
    });
    m.set_vector(0x2F, FarPtr{0x0900, 0x0000});
    pc::Xms::install(m, XmsConfig{});
    Regs r;
    r.ss = 0x0700;
    r.sp = 0x0400;
    r.ax = 0x0100;
    m.interrupt(0x2F, r);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(r.al(), 0xFF);
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.sp, 0x0400);
    r.ax = 0x4300;
    m.interrupt(0x2F, r);
    EXPECT_EQ(seen, 1);  // ours is not passed on
    EXPECT_EQ(r.al(), 0x80);
}

TEST(XmsDetection, UnknownFunctionsAreNotImplemented) {
    XmsMachine x;
    for (int fn : {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0F, 0x10, 0x11, 0x12, 0x88, 0x89, 0x8E, 0x8F, 0xFF}) {
        Regs r = x.call(uint8_t(fn), 0x0010);
        EXPECT_EQ(r.ax, 0) << "function " << fn;
        EXPECT_EQ(r.bl(), 0x80) << "function " << fn;
    }
    EXPECT_TRUE(x.xms.allocated().empty());
}

TEST(XmsDetection, ConfigurationIsBoundedAndInstalledOnce) {
    pc::Machine m;
    pc::Bios::install(m);
    auto with = [](auto change) {
        XmsConfig c;
        change(c);
        return c;
    };
    EXPECT_THROW(pc::Xms::install(m, with([](XmsConfig& c) { c.version = 4; })), std::invalid_argument);
    EXPECT_THROW(pc::Xms::install(m, with([](XmsConfig& c) { c.total_kb = 0x10000; })), std::invalid_argument);
    EXPECT_THROW(pc::Xms::install(m, with([](XmsConfig& c) { c.handle_count = 0; })), std::invalid_argument);
    EXPECT_THROW(pc::Xms::install(m, with([](XmsConfig& c) { c.handle_count = 256; })), std::invalid_argument);
    pc::Xms::install(m, XmsConfig{});
    EXPECT_THROW(pc::Xms::install(m, XmsConfig{}), pc::MachineError);
}

}  // namespace
