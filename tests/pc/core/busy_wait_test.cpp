// Busy waits on a port: a poll loop on a value its device holds steady is charged in one step (the same
// clock, the same answers as polling one by one), the wait budget still ends a wait that runs too long,
// and a wait on a value that can never change fails at once with the port, the value and the reason.
#include <gtest/gtest.h>

#include <string>

#include "pc/core/errors.h"
#include "pc/core/machine.h"

namespace {

using pc::Machine;
using pc::PortHold;

// A status port that reads `before` until virtual time `ready_ns`, then `after`; `after` can never change.
struct TimedStatus : pc::PortDevice {
    const Machine& m;
    uint64_t ready_ns;
    uint8_t before = 0x00, after = 0x80;
    bool promises = true;
    uint64_t reads = 0;
    TimedStatus(const Machine& machine, uint64_t ready) : m(machine), ready_ns(ready) {}
    uint8_t in8(uint16_t) override {
        ++reads;
        return m.now_ns() < ready_ns ? before : after;
    }
    void out8(uint16_t, uint8_t) override {}
    PortHold hold(uint16_t) const override {
        if (!promises) return {};
        if (m.now_ns() < ready_ns) return {ready_ns, nullptr};
        return {PortHold::kForever, "the test device is done"};
    }
};

struct WaitResult {
    uint64_t end_ns;
    uint64_t polls;
    uint64_t reads;
};

// Polls port 0x3E0 until bit 7, as a driver's status wait does.
WaitResult wait_for_bit7(bool fast, uint64_t ready_ns, uint64_t start_ns = 0) {
    Machine m;
    m.set_poll_fast_forward(fast);
    m.spend(start_ns);
    m.reset_poll_budget();
    TimedStatus d(m, ready_ns);
    m.ports().claim(0x3E0, 0x3E0, &d);
    uint64_t polls = 0;
    while (!(m.ports().in8(0x3E0) & 0x80)) ++polls;
    return {m.now_ns(), polls, d.reads};
}

TEST(BusyWait, APollLoopOnASteadyStatusEndsAtTheSameVirtualTimeInOneStep) {
    // Ready on a poll's own time, between two polls, at the first poll, and far away.
    for (uint64_t ready : {0ull, 1'000ull, 5'000ull, 5'500ull, 123'456'789ull}) {
        for (uint64_t start : {0ull, 250ull}) {
            const WaitResult slow = wait_for_bit7(false, ready, start);
            const WaitResult fast = wait_for_bit7(true, ready, start);
            EXPECT_EQ(fast.end_ns, slow.end_ns) << "ready at " << ready << " ns, start " << start;
            EXPECT_LE(fast.reads, Machine::kPollsBeforeSkip + 1) << "ready at " << ready << " ns: the polls between were charged at once";
            EXPECT_GE(slow.reads, (ready > start ? (ready - start) / 1000 : 0)) << "polled one by one";
        }
    }
}

TEST(BusyWait, TheWaitBudgetStillEndsAWaitOnAStatusThatChangesTooLate) {
    for (bool fast : {false, true}) {
        Machine m;
        m.set_poll_fast_forward(fast);
        m.set_wait_budget_ns(1'000'000);
        TimedStatus d(m, 50'000'000);
        m.ports().claim(0x3E0, 0x3E0, &d);
        EXPECT_THROW(
            {
                while (!(m.ports().in8(0x3E0) & 0x80)) {
                }
            },
            pc::PollBudgetExceeded);
        // The bus cycle that went past the budget, as polling one by one finds it.
        EXPECT_EQ(m.now_ns(), 1'001'000u) << (fast ? "fast" : "one by one");
    }
}

TEST(BusyWait, AWaitOnAValueThatCanNeverChangeFailsAtOnceNamingPortValueAndCause) {
    struct Case {
        const char* what;
        bool claimed;
        const char* cause;
    };
    for (const Case c : {Case{"a device that is done", true, "the test device is done"},
                         Case{"a port no device claims", false, "no device claims port 0x03E0"}}) {
        Machine m;
        TimedStatus d(m, 0);
        d.after = 0x23;
        if (c.claimed) m.ports().claim(0x3E0, 0x3E0, &d);
        try {
            // Waits for the status to change.
            for (const uint8_t first = m.ports().in8(0x3E0); m.ports().in8(0x3E0) == first;) {
            }
            ADD_FAILURE() << c.what << ": the wait ended";
        } catch (const pc::WaitCannotEnd& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("port 0x03E0"), std::string::npos) << what;
            EXPECT_NE(what.find(c.claimed ? "read 0x23" : "read 0xFF"), std::string::npos) << what;
            EXPECT_NE(what.find(c.cause), std::string::npos) << what;
        }
        // Long before the budget (four hours): after Machine::kStuckPolls polls.
        EXPECT_EQ(m.now_ns(), Machine::kStuckPolls * m.costs().port_access_ns) << c.what;
    }
}

TEST(BusyWait, AWordReadSplitIntoBytesIsOnePollOfTwoPorts) {
    Machine m;
    TimedStatus lo(m, 10'000), hi(m, 30'000);
    m.ports().claim(0x3E0, 0x3E0, &lo);
    m.ports().claim(0x3E1, 0x3E1, &hi);
    // Waits for both bytes to show bit 7: the later one decides.
    while ((m.ports().in16(0x3E0) & 0x8080) != 0x8080) {
    }
    Machine slow;
    slow.set_poll_fast_forward(false);
    TimedStatus slo(slow, 10'000), shi(slow, 30'000);
    slow.ports().claim(0x3E0, 0x3E0, &slo);
    slow.ports().claim(0x3E1, 0x3E1, &shi);
    while ((slow.ports().in16(0x3E0) & 0x8080) != 0x8080) {
    }
    EXPECT_EQ(m.now_ns(), slow.now_ns());
    EXPECT_LT(hi.reads, shi.reads);
}

TEST(BusyWait, AnythingElseBetweenTwoReadsMakesThemTwoReadsNotAPoll) {
    // A counted loop that also writes a port, or reads memory in a timed loop, is no busy wait on one value:
    // it runs past kStuckPolls and every read happens.
    for (int between : {0, 1}) {
        Machine m;
        TimedStatus d(m, 0);
        m.ports().claim(0x3E0, 0x3E0, &d);
        const uint32_t n = Machine::kStuckPolls + 10;
        for (uint32_t i = 0; i < n; ++i) {
            if (between == 0) m.ports().out8(0x3E1, 0);
            if (between == 1) (void)m.timed_read8(pc::FarPtr{0, 0});
            (void)m.ports().in8(0x3E0);
        }
        EXPECT_EQ(d.reads, n);
    }
}

TEST(BusyWait, ACountedPollOfUpToSixtyFourKReadsOfAPortThatCannotChangeRunsToItsEnd) {
    Machine m;
    uint32_t polls = 0;
    for (; polls < Machine::kStuckPolls - 1; ++polls)
        if (!(m.ports().in8(0x2A0) & 0x80)) break;  // no board: gives up after its count
    EXPECT_EQ(polls, Machine::kStuckPolls - 1);
}

TEST(BusyWait, ADeviceThatPromisesNothingIsPolledOneByOne) {
    Machine m;
    TimedStatus d(m, 20'000);
    d.promises = false;
    m.ports().claim(0x3E0, 0x3E0, &d);
    while (!(m.ports().in8(0x3E0) & 0x80)) {
    }
    EXPECT_EQ(d.reads, 20u);
    EXPECT_EQ(m.now_ns(), 20'000u);
}

}  // namespace
