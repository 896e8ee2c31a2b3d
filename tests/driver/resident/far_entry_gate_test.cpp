// The gate of the far entry, as one table of calls: which codes run in which driver state.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/case_name.h"
#include "tests/driver/driver_fixture.h"

namespace {

using gdtest::PrintTo;

enum class State { inactive, locked, unlocked, overlay_window1_shown, overlay_window1_hidden };

struct GateCase {
    const char* what;
    State state;
    uint16_t code;
    int16_t sub_code;  // the escape block's first word for code 80
    bool runs;
};

void enter_state(gdtest::DriverUnderTest& d, State s) {
    if (s == State::inactive) return;
    d.activate();
    switch (s) {
    case State::unlocked: d.set(105, 0); break;
    case State::overlay_window1_shown:
        d.set(1089, 1);
        d.call(4);      // in overlay mode: window 1 shown over the screen
        d.set(105, 0);  // the lock is not looked at in overlay mode
        break;
    case State::overlay_window1_hidden:
        d.set(1089, 1);
        d.call(3);  // in overlay mode: window 1 hidden
        break;
    default: break;
    }
}

// A handler that runs is entered with AX = 2 x code; the nop handlers leave it there. A call that does
// nothing returns AX = the code.
const GateCase kCases[] = {
    {"output code before activation", State::inactive, 46, 0, false},
    {"variable read before activation", State::inactive, 27, 0, false},
    {"code 108", State::unlocked, 108, 0, false},
    {"code 0x7FFF", State::unlocked, 0x7FFF, 0, false},
    {"code 0xFFFF", State::unlocked, 0xFFFF, 0, false},
    {"output code while locked", State::locked, 46, 0, false},
    {"output code unlocked", State::unlocked, 46, 0, true},
    {"tone on while locked", State::locked, 37, 0, true},
    {"tone off while locked", State::locked, 38, 0, true},
    {"delay while locked", State::locked, 39, 0, true},
    {"description while locked", State::locked, 54, 0, true},
    {"input notification while locked", State::locked, 70, 0, true},
    {"callback while locked", State::locked, 71, 0, true},
    {"overlay nop while locked", State::locked, 83, 0, true},
    {"escape 64 while locked", State::locked, 80, 64, true},
    {"escape 31 while locked", State::locked, 80, 31, true},
    {"escape 63 while locked", State::locked, 80, 63, false},
    {"escape -31 while locked", State::locked, 80, -31, false},
    {"escape -31 unlocked", State::unlocked, 80, -31, true},
    {"output code, window 1 shown", State::overlay_window1_shown, 46, 0, false},
    {"escape 1, window 1 shown", State::overlay_window1_shown, 80, 1, false},
    {"overlay code, window 1 shown", State::overlay_window1_shown, 102, 0, true},
    {"output code, window 1 hidden, lock on", State::overlay_window1_hidden, 46, 0, true},
};

class FarEntryGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(FarEntryGate, RunsOrReturnsUnchanged) {
    const GateCase& c = GetParam();
    gdtest::DriverUnderTest d;
    enter_state(d, c.state);
    d.set(1039, 0);  // trace off (an inactive driver never traces)

    pc::Regs r = d.quarn.fresh_regs();
    // An id no table holds, a silent tone, a zero-length delay.
    r.bx = c.code == 37 ? 18 : c.code == 39 ? 0 : 0x1111;
    r.cx = 0x2222;
    r.si = 0x3333;
    r.di = 0x4444;
    r.bp = 0x5555;
    if (c.code == 71) {  // the callback's registration calls the routine at ES:SI: Quarn's own
        r.es = d.quarn.callback_address().seg;
        r.si = d.quarn.callback_address().off;
    }
    if (c.code == 80) {
        // Escape 64 writes the text of the last text icon clicked to the far pointer of its block.
        const pc::FarPtr text = d.quarn.place_bytes(std::vector<uint8_t>(13, 0xEE));
        pc::FarPtr block = c.sub_code == 64 ? d.quarn.place_words({64, text.off, text.seg})
                                            : d.quarn.place_words({uint16_t(c.sub_code), 0x0707, 0x0808});
        r.es = block.seg;
        r.si = block.off;
    }
    const pc::Regs before = r;
    r.ax = c.code;
    pc::Regs after = d.quarn.call(r);

    EXPECT_EQ(after.ds, d.ds) << "DS holds the driver's data on return";
    EXPECT_EQ(after.bp, before.bp);
    if (c.runs) {
        if (c.code == 80 && c.sub_code == 64) {
            EXPECT_EQ(after.ax, 0) << "escape 64 answers";
        } else if (c.code != 46 && c.code != 27 && c.code != 54 && c.code != 70 && c.code != 71) {
            EXPECT_EQ(after.ax, uint16_t(2 * c.code));
        }
    } else {
        EXPECT_EQ(after.ax, c.code);
        EXPECT_EQ(after.bx, before.bx);
        EXPECT_EQ(after.cx, before.cx);
        EXPECT_EQ(after.dx, before.dx);
        EXPECT_EQ(after.si, before.si);
        EXPECT_EQ(after.di, before.di);
        EXPECT_EQ(after.es, before.es);
    }
    if (c.code == 46) {
        EXPECT_EQ(after.ax, c.runs ? 0xFFFF : 46);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FarEntryGate, ::testing::ValuesIn(kCases),
                         gdtest::CaseName());

TEST(FarEntry, CodeOneHundredFiveSwitchesOverlayModeOnWhileInactive) {
    gdtest::DriverUnderTest d;
    d.set(105, 0);  // inactive: refused, the lock stays
    EXPECT_EQ(d.data().p.drawing_lock, 0xFFFF);
    pc::Regs r = d.quarn.fresh_regs();
    r.ax = 105;
    r.bx = 1089;
    r.cx = 1;
    d.quarn.call(r);
    EXPECT_NE(d.data().p.overlay_mode, 0);
}

TEST(FarEntry, EscapeSubCodesOutsideTheTableGiveTheDefaultAnswer) {
    gdtest::DriverUnderTest d;
    d.activate();
    d.set(105, 0);
    for (uint16_t sub : {uint16_t(65), uint16_t(1000), uint16_t(0), uint16_t(2)}) {
        pc::Regs r = d.escape({sub, 0x1234, 0x5678});
        EXPECT_EQ(r.dx, 0x1234) << sub;
        EXPECT_EQ(r.ax, 0x5678) << sub;
    }
}

TEST(FarEntry, RefusedCallSweepsTheSpeakerWhenTheTraceIsOn) {
    gdtest::DriverUnderTest d;
    d.activate();
    pc::Regs r = d.call(46);
    EXPECT_EQ(r.ax, 46);
    const auto& tones = d.timer.tones();
    // 10..18 Hz do not fit the divisor, so the sweep is heard from 19 Hz up to 1509 Hz; neighbouring
    // frequencies of the top end share a divisor.
    std::set<uint32_t> divisors;
    for (uint32_t hz = 19; hz <= 1509; ++hz) divisors.insert(1193181u / hz);
    ASSERT_EQ(tones.size(), divisors.size());
    EXPECT_NEAR(tones.front().hz, 19.0, 0.01);
    EXPECT_EQ(tones.back().divisor, 1193181u / 1509u);
    EXPECT_TRUE(tones.back().end_ns.has_value()) << "the tone is switched off after the sweep";
    EXPECT_EQ(d.timer.mode_writes(), 1u) << "later steps only retune";

    d.timer.clear_tones();
    d.set(1039, 0);
    d.call(46);
    EXPECT_TRUE(d.timer.tones().empty()) << "trace off: refused calls are silent";
}

TEST(FarEntry, SweepStepsFollowTheMeasuredDelay) {
    gdtest::DriverUnderTest d;
    d.activate();
    d.set(1142, 200);  // 100 turns per step
    uint64_t t0 = d.m.now_ns();
    d.call(46);
    uint64_t slow = d.m.now_ns() - t0;
    d.set(1142, 20);
    t0 = d.m.now_ns();
    d.call(46);
    uint64_t fast = d.m.now_ns() - t0;
    EXPECT_GT(slow, 3 * fast);
}

}  // namespace
