#include <gtest/gtest.h>

#include "pc/core/errors.h"
#include "pc/core/machine.h"

namespace {

using pc::FarPtr;
using pc::Machine;
using pc::Regs;

Regs with_stack() {
    Regs r;
    r.ss = 0x0700;
    r.sp = 0x0400;
    return r;
}

TEST(Machine, InterruptRunsTheRoutineNamedByTheVector) {
    Machine m;
    auto owner = m.new_owner("test");
    int runs = 0;
    m.bind(FarPtr{0x1000, 0x0104}, owner, [&](Regs& r) {
        ++runs;
        EXPECT_FALSE(r.interrupts_enabled());
        EXPECT_EQ(r.cs, 0x1000);
        r.ax = 0xA502;
        r.set_carry(true);
    });
    m.set_vector(0x79, FarPtr{0x1000, 0x0104});
    Regs r = with_stack();
    r.cs = 0x2000;
    r.ip = 0x0042;
    m.interrupt(0x79, r);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(r.ax, 0xA502);
    EXPECT_TRUE(r.carry());              // result flags reach the caller
    EXPECT_TRUE(r.interrupts_enabled()); // IRET restores the interrupt flag
    EXPECT_EQ(r.sp, 0x0400);
    EXPECT_EQ(r.cs, 0x2000);
    EXPECT_EQ(r.ip, 0x0042);
    // The return frame was on the caller's stack: IP, CS, flags.
    EXPECT_EQ(m.mem().read16(FarPtr{0x0700, 0x03FA}), 0x0042);
    EXPECT_EQ(m.mem().read16(FarPtr{0x0700, 0x03FC}), 0x2000);
}

TEST(Machine, VectorWithoutRoutineIsABareReturn) {
    Machine m;
    m.set_vector(0x7E, FarPtr{0x9000, 0x0000});
    Regs r = with_stack();
    r.ax = 0x1234;
    Regs before = r;
    m.interrupt(0x7E, r);
    EXPECT_EQ(r, before);
}

TEST(Machine, FarCallsNestAndInterruptsRunInsideThem) {
    Machine m;
    auto owner = m.new_owner("nest");
    std::vector<std::string> trace;
    m.bind(FarPtr{0x3000, 0}, owner, [&](Regs& r) {
        trace.push_back("outer");
        m.far_call(FarPtr{0x3000, 0x10}, r);
        trace.push_back("outer-end");
    });
    m.bind(FarPtr{0x3000, 0x10}, owner, [&](Regs& r) {
        trace.push_back("inner");
        EXPECT_EQ(m.call_depth(), 2);
        m.interrupt(0x60, r);
    });
    m.bind(FarPtr{0x3000, 0x20}, owner, [&](Regs& r) {
        trace.push_back("int60");
        r.bx = 7;
    });
    m.set_vector(0x60, FarPtr{0x3000, 0x20});
    Regs r = with_stack();
    m.far_call(FarPtr{0x3000, 0}, r);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer", "inner", "int60", "outer-end"}));
    EXPECT_EQ(r.bx, 7);
    EXPECT_EQ(r.sp, 0x0400);
    EXPECT_EQ(m.call_depth(), 0);
}

TEST(Machine, FarCallIntoNothingIsAnError) {
    Machine m;
    Regs r = with_stack();
    EXPECT_THROW(m.far_call(FarPtr{0x4000, 0x10}, r), pc::MachineError);
}

TEST(Machine, RunawayNestingIsAnError) {
    Machine m;
    auto owner = m.new_owner("loop");
    m.bind(FarPtr{0x3000, 0}, owner, [&](Regs& r) { m.far_call(FarPtr{0x3000, 0}, r); });
    Regs r = with_stack();
    EXPECT_THROW(m.far_call(FarPtr{0x3000, 0}, r), pc::MachineError);
    EXPECT_EQ(m.call_depth(), 0);
}

TEST(Machine, DroppingAnOwnerDropsItsRoutinesAndObject) {
    Machine m;
    auto a = m.new_owner("a");
    auto b = m.new_owner("b");
    auto object = std::make_shared<int>(5);
    std::weak_ptr<int> watch = object;
    m.set_owner_object(a, object);
    object.reset();
    m.bind(FarPtr{0x5000, 0}, a, [](Regs&) {});
    m.bind(FarPtr{0x5000, 2}, b, [](Regs&) {});
    EXPECT_EQ(m.owners_in_range(0x50000, 0x50010).size(), 2u);
    m.drop_owner(a);
    EXPECT_FALSE(m.has_routine(FarPtr{0x5000, 0}));
    EXPECT_TRUE(m.has_routine(FarPtr{0x5000, 2}));
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(m.owner_alive(a));
}

TEST(Machine, AnOwnerDroppedFromItsOwnCodeLivesUntilTheCallEnds) {
    Machine m;
    auto a = m.new_owner("self");
    auto object = std::make_shared<int>(9);
    std::weak_ptr<int> watch = object;
    m.set_owner_object(a, object);
    object.reset();
    bool alive_inside = false;
    m.bind(FarPtr{0x5000, 0}, a, [&](Regs&) {
        m.drop_owner(a);
        alive_inside = !watch.expired();
    });
    Regs r = with_stack();
    m.far_call(FarPtr{0x5000, 0}, r);
    EXPECT_TRUE(alive_inside);
    EXPECT_TRUE(watch.expired());
}

TEST(Machine, StackPushAndPop) {
    Machine m;
    Regs r = with_stack();
    m.push16(r, 0x1111);
    m.push16(r, 0x2222);
    EXPECT_EQ(r.sp, 0x03FC);
    EXPECT_EQ(m.pop16(r), 0x2222);
    EXPECT_EQ(m.pop16(r), 0x1111);
    EXPECT_EQ(r.sp, 0x0400);
}

TEST(Machine, ByteHalvesOfRegisters) {
    Regs r;
    r.ax = 0x1234;
    r.set_al(0xFF);
    EXPECT_EQ(r.ax, 0x12FF);
    r.set_ah(0x00);
    EXPECT_EQ(r.ax, 0x00FF);
    r.dx = 0;
    r.set_dh(0xA5);
    EXPECT_EQ(r.dl(), 0);
    EXPECT_EQ(r.dh(), 0xA5);
}

TEST(Machine, PollBudgetEndsAWaitThatNeverEnds) {
    Machine m;
    m.set_wait_budget_ns(1'000'000);
    EXPECT_THROW(
        {
            for (;;)
                if (!(m.ports().in8(0x3E0) & 0x80)) break;  // nothing answers: the bit never clears
        },
        pc::PollBudgetExceeded);
    EXPECT_GT(m.now_ns(), 1'000'000u);
    EXPECT_LE(m.now_ns(), 1'000'000u + 2 * m.costs().port_access_ns);
}

TEST(Machine, TheWaitBudgetIsVirtualTimeSinceItsResetNotACountOfPolls) {
    Machine m;
    m.set_wait_budget_ns(1'000'000);
    m.costs().port_access_ns = 10;
    // Many cheap polls inside the budget, twice over with a reset between: no fault. Two ports in turn, so
    // that it is not a wait on one port that can never change.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 90'000; ++i) m.ports().in8(uint16_t(0x3E0 + (i & 1)));
        m.reset_poll_budget();
    }
    // A few expensive ones pass it.
    m.costs().port_access_ns = 300'000;
    for (int i = 0; i < 3; ++i) m.ports().in8(0x3E0);
    EXPECT_THROW(m.ports().in8(0x3E0), pc::PollBudgetExceeded);
}

TEST(Machine, TheDefaultWaitBudgetLiesFarAboveTheLongestLegalDelay) {
    // 65,535 ms at 65,535 loop turns per millisecond, one bus cycle per turn.
    const uint64_t longest = 65535ull * 65535ull * Machine().costs().port_access_ns;
    EXPECT_GE(Machine::kDefaultWaitBudgetNs, 3 * longest);
    EXPECT_EQ(Machine().wait_budget_ns(), Machine::kDefaultWaitBudgetNs);
}

TEST(Machine, TimedReadsAndPortAccessesCostVirtualTime) {
    Machine m;
    uint64_t t0 = m.now_ns();
    m.ports().in8(0x80);
    EXPECT_EQ(m.now_ns() - t0, m.costs().port_access_ns);
    m.timed_read8(FarPtr{0, 0});
    EXPECT_EQ(m.now_ns() - t0, m.costs().port_access_ns + m.costs().memory_cycle_ns);
}

}  // namespace
