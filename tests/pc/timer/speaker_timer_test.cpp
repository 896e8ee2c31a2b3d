#include <gtest/gtest.h>

#include "pc/core/errors.h"
#include "pc/timer/speaker_timer.h"

namespace {

using pc::Machine;
using pc::SpeakerTimer;

void tone_on(Machine& m, uint16_t divisor) {
    m.ports().out8(0x61, m.ports().in8(0x61) | 3);
    m.ports().out8(0x43, 0xB6);
    m.ports().out8(0x42, uint8_t(divisor));
    m.ports().out8(0x42, uint8_t(divisor >> 8));
}

TEST(SpeakerTimer, SquareWaveToneIsLoggedWithItsTimes) {
    Machine m;
    auto& t = SpeakerTimer::install(m);
    tone_on(m, 2711);  // 440 Hz
    uint64_t start = m.now_ns();
    m.spend(50'000'000);
    m.ports().out8(0x61, m.ports().in8(0x61) & 0xFC);
    ASSERT_EQ(t.tones().size(), 1u);
    const auto& tone = t.tones()[0];
    EXPECT_EQ(tone.divisor, 2711u);
    EXPECT_NEAR(tone.hz, 440.12, 0.01);
    EXPECT_EQ(tone.start_ns, start);
    ASSERT_TRUE(tone.end_ns.has_value());
    EXPECT_GE(*tone.end_ns - tone.start_ns, 50'000'000u);
    EXPECT_LE(*tone.end_ns - tone.start_ns, 50'010'000u);
}

TEST(SpeakerTimer, RetuningStartsANewToneWithoutAModeWrite) {
    Machine m;
    auto& t = SpeakerTimer::install(m);
    tone_on(m, 1000);
    m.spend(1'000'000);
    m.ports().out8(0x42, 0xF4);
    m.ports().out8(0x42, 0x01);  // 500
    ASSERT_EQ(t.tones().size(), 2u);
    EXPECT_TRUE(t.tones()[0].end_ns.has_value());
    EXPECT_EQ(t.tones()[1].divisor, 500u);
    EXPECT_FALSE(t.tones()[1].end_ns.has_value());
    EXPECT_EQ(t.mode_writes(), 1u);
}

TEST(SpeakerTimer, GateOrSpeakerOffMeansNoTone) {
    Machine m;
    auto& t = SpeakerTimer::install(m);
    m.ports().out8(0x61, 1);  // gate only
    m.ports().out8(0x43, 0xB6);
    m.ports().out8(0x42, 0x00);
    m.ports().out8(0x42, 0x10);
    EXPECT_TRUE(t.tones().empty());
    m.ports().out8(0x61, 3);
    EXPECT_EQ(t.tones().size(), 1u);
}

TEST(SpeakerTimer, ModeZeroOutputRisesAfterTheCount) {
    Machine m;
    SpeakerTimer::install(m);
    m.ports().out8(0x43, 0xB0);
    m.ports().out8(0x42, 0xA9);
    m.ports().out8(0x42, 0x04);  // 1193 clocks, about 1 ms
    m.ports().out8(0x61, m.ports().in8(0x61) | 3);
    uint64_t start = m.now_ns();
    int polls = 0;
    while (!(m.ports().in8(0x61) & 0x20)) ++polls;
    uint64_t waited = m.now_ns() - start;
    EXPECT_GE(waited, 999'000u);
    EXPECT_LE(waited, 1'002'000u);
    EXPECT_GT(polls, 900);
}

TEST(SpeakerTimer, ModeZeroPausesWhileTheGateIsLow) {
    Machine m;
    auto& t = SpeakerTimer::install(m);
    m.ports().out8(0x43, 0xB0);
    m.ports().out8(0x42, 0xA9);
    m.ports().out8(0x42, 0x04);
    m.spend(5'000'000);  // gate still low: nothing counted
    EXPECT_FALSE(t.output());
    m.ports().out8(0x61, 1);
    m.spend(1'100'000);
    EXPECT_TRUE(t.output());
}

TEST(SpeakerTimer, LatchedCountReadsLowThenHigh) {
    Machine m;
    SpeakerTimer::install(m);
    m.ports().out8(0x43, 0xB0);
    m.ports().out8(0x42, 0x00);
    m.ports().out8(0x42, 0x80);  // 0x8000
    m.ports().out8(0x61, 1);
    m.spend(pc::timer_clocks_to_ns(0x100));
    m.ports().out8(0x43, 0x80);  // latch channel 2
    uint16_t lo = m.ports().in8(0x42);
    uint16_t hi = m.ports().in8(0x42);
    uint16_t count = uint16_t(lo | (hi << 8));
    EXPECT_LE(count, 0x8000 - 0x100);
    EXPECT_GE(count, 0x8000 - 0x110);
}

TEST(SpeakerTimer, ASecondLatchKeepsTheCountStillHeldAndAControlWordStartsReadsAtTheLowByte) {
    Machine m;
    SpeakerTimer::install(m);
    m.ports().out8(0x43, 0xB0);
    m.ports().out8(0x42, 0x00);
    m.ports().out8(0x42, 0x80);
    m.ports().out8(0x61, 1);
    m.spend(pc::timer_clocks_to_ns(0x100));
    m.ports().out8(0x43, 0x80);
    m.spend(pc::timer_clocks_to_ns(0x1000));
    m.ports().out8(0x43, 0x80);  // ignored: the first latch is unread
    uint16_t count = uint16_t(m.ports().in8(0x42) | (m.ports().in8(0x42) << 8));
    EXPECT_GE(count, 0x8000 - 0x110);

    m.ports().out8(0x43, 0x80);
    (void)m.ports().in8(0x42);   // the low byte only
    m.ports().out8(0x43, 0xB0);  // a new control word and count
    m.ports().out8(0x42, 0x34);
    m.ports().out8(0x42, 0x12);
    m.ports().out8(0x43, 0x80);
    uint8_t low = m.ports().in8(0x42);
    uint8_t high = m.ports().in8(0x42);
    EXPECT_EQ(high, 0x12);
    EXPECT_LE(low, 0x34);
}

TEST(SpeakerTimer, UnmodelledModesFailLoudly) {
    Machine m;
    SpeakerTimer::install(m);
    EXPECT_THROW(m.ports().out8(0x43, 0xB4), pc::MachineError);  // mode 2
    EXPECT_NO_THROW(m.ports().out8(0x43, 0x36));                 // channel 0: the PC's own clock
}

}  // namespace
