// Int 79h of an installed driver: discovery with any AX, and the de-install request.
#include <gtest/gtest.h>

#include "support/changed_driver.h"
#include "tests/driver/driver_fixture.h"

namespace {

TEST(Int79, AnyAxAnswersWithTheFarEntryAndTheInterfaceNumber) {
    gdtest::DriverUnderTest d;
    for (uint16_t ax : {uint16_t(0), uint16_t(1), uint16_t(1000), uint16_t(1002), uint16_t(0xA502), uint16_t(0xFFFF)}) {
        pc::Regs r = d.quarn.fresh_regs();
        r.ax = ax;
        r.si = 0x1111;
        r.di = 0x2222;
        r.bp = 0x3333;
        r.ds = 0x4444;
        r.es = 0x5555;
        d.m.interrupt(0x79, r);
        EXPECT_EQ(r.ax, 0xA502) << ax;
        EXPECT_EQ(r.bx, gd::code::kFarEntry);
        EXPECT_EQ(r.cx, d.cs);
        EXPECT_EQ(r.dl(), 12);
        EXPECT_EQ(r.dh(), 0);
        EXPECT_EQ(r.si, 0x1111);
        EXPECT_EQ(r.di, 0x2222);
        EXPECT_EQ(r.bp, 0x3333);
        EXPECT_EQ(r.ds, 0x4444);
        EXPECT_EQ(r.es, 0x5555);
    }
    EXPECT_EQ(d.quarn.interface_number(), 12);
}

// A back-end that counts its hooks in a byte of the driver's data (the spare flag), so that nothing but
// simulated memory holds state.
void counting_deinstall(gd::Gd& g) { ++g.d.spare_flag; }
const support::ChangedAcrtcDriver kCounting(
    "GDDCOUNT", [](gd::BackEndOps& o) { o.board_deinstall_hook = counting_deinstall; });

TEST(Int79, DeinstallRequestRunsTheHookOnceAndAnswersTheSame) {
    gdtest::DriverUnderTest d(kCounting.row());
    pc::Regs r = d.quarn.fresh_regs();
    r.ax = 0;
    d.m.interrupt(0x79, r);
    EXPECT_EQ(d.data().spare_flag, 0) << "discovery runs no hook";

    r = d.quarn.fresh_regs();
    r.ax = 1001;
    r.si = 0x1234;
    d.m.interrupt(0x79, r);
    EXPECT_EQ(d.data().spare_flag, 1);
    EXPECT_EQ(r.ax, 0xA502);
    EXPECT_EQ(r.cx, d.cs);
    EXPECT_EQ(r.bx, gd::code::kFarEntry);
    EXPECT_EQ(r.dx, 12);
    EXPECT_EQ(r.si, 0x1234);
}

TEST(ResidentSignature, LiesInFrontOfTheHandler) {
    gdtest::DriverUnderTest d;
    pc::Memory& mem = d.m.mem();
    pc::FarPtr h{d.cs, gd::code::kInt79Handler};
    EXPECT_EQ(mem.read16(h + uint16_t(-21)), d.ds);
    EXPECT_EQ(mem.read8(h + uint16_t(-13)), 0x20);
    EXPECT_EQ(mem.read16(h + uint16_t(-12)), gd::code::kFarEntry);
    std::string marker;
    for (int i = 0; i < 8; ++i) marker += char(mem.read8(h + uint16_t(-10 + i)));
    EXPECT_EQ(marker, "GD_D_LIB");
    EXPECT_EQ(mem.read16(h + uint16_t(-2)), 9);
    EXPECT_EQ(mem.read8(h), 0xEB);
    EXPECT_EQ(mem.read8(h + 1), 0x02);
    EXPECT_EQ(mem.read8(h + 2), 'S');
    EXPECT_EQ(mem.read8(h + 3), 'R');
}

}  // namespace
