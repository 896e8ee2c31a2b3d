// Tones on timer channel 2 and the millisecond delay, measured on virtual time.
#include <gtest/gtest.h>
#include <ostream>

#include "driver/clients/tones.h"
#include "tests/driver/driver_fixture.h"

namespace {

constexpr uint64_t kMs = 1000000;

struct ToneCase {
    uint16_t hz;
    uint32_t divisor;  // 0: no tone
};
void PrintTo(const ToneCase& c, std::ostream* os) { *os << c.hz << " Hz"; }

class ToneOn : public ::testing::TestWithParam<ToneCase> {};

TEST_P(ToneOn, LoadsTheDivisorOfTheFrequency) {
    gdtest::DriverUnderTest d;
    d.activate();
    pc::Regs r = d.quarn.fresh_regs();
    r.bx = GetParam().hz;
    d.call(37, r);
    if (GetParam().divisor == 0) {
        EXPECT_TRUE(d.timer.tones().empty());
        EXPECT_EQ(d.timer.mode_writes(), 0u);
        EXPECT_EQ(d.timer.port61() & 3, 0) << "no port touched";
        return;
    }
    ASSERT_EQ(d.timer.tones().size(), 1u);
    EXPECT_EQ(d.timer.tones()[0].divisor, GetParam().divisor);
    EXPECT_EQ(d.timer.mode(), 3);
}

INSTANTIATE_TEST_SUITE_P(Table, ToneOn,
                         ::testing::Values(ToneCase{0, 0}, ToneCase{18, 0}, ToneCase{19, 62799}, ToneCase{440, 2711},
                                           ToneCase{1000, 1193}, ToneCase{0xFFFF, 18}),
                         [](const auto& info) { return std::to_string(info.param.hz) + "_Hz"; });

TEST(Tones, ASecondToneOnlyRetunesAndToneOffEndsIt) {
    gdtest::DriverUnderTest d;
    d.activate();
    d.call_bx_cx(37, 440);
    d.call_bx_cx(37, 880);
    EXPECT_EQ(d.timer.mode_writes(), 1u);
    ASSERT_EQ(d.timer.tones().size(), 2u);
    EXPECT_EQ(d.timer.tones()[1].divisor, 1193181u / 880u);
    EXPECT_FALSE(d.timer.tones()[1].end_ns);
    d.call(38);
    EXPECT_TRUE(d.timer.tones()[1].end_ns);
    EXPECT_EQ(d.timer.port61() & 3, 0);
}

TEST(Delay, ZeroReturnsAtOnceWithoutMeasuring) {
    gdtest::DriverUnderTest d;
    d.activate();
    uint64_t t0 = d.m.now_ns();
    d.call_bx_cx(39, 0);
    EXPECT_LT(d.m.now_ns() - t0, kMs / 10);
    EXPECT_EQ(d.get(1142), 0);
}

TEST(Delay, IsMeasuredOnceAgainstTheTimerAndThenLastsItsMilliseconds) {
    gdtest::DriverUnderTest d;
    d.activate();
    d.call_bx_cx(39, 1);
    uint16_t loops = d.get(1142);
    EXPECT_GT(loops, 0);
    EXPECT_EQ(d.timer.mode(), 0) << "measured with channel 2 in mode 0";
    EXPECT_EQ(d.timer.port61() & 3, 0) << "gate and speaker off after measuring";
    EXPECT_TRUE(d.timer.tones().empty()) << "measuring makes no sound";

    for (uint16_t ms : {1, 50, 250}) {
        uint64_t t0 = d.m.now_ns();
        d.call_bx_cx(39, ms);
        double took = double(d.m.now_ns() - t0) / double(kMs);
        EXPECT_NEAR(took, ms, 0.03 * ms + 0.05) << ms << " ms";
    }
    EXPECT_EQ(d.get(1142), loops) << "not measured again";
}

TEST(Delay, AToneSoundingWhileTheFirstDelayMeasuresSoundsOnForTheWholeDelay) {
    gdtest::DriverUnderTest d;
    d.activate();
    d.call_bx_cx(37, 440);
    const uint64_t t0 = d.m.now_ns();
    d.call_bx_cx(39, 100);  // measures first: channel 2 goes to mode 0 for a moment
    const uint64_t t1 = d.m.now_ns();
    EXPECT_EQ(d.timer.mode(), 3) << "the tone's mode is back";
    EXPECT_EQ(d.timer.count(), 1193181u / 440u);
    EXPECT_EQ(d.timer.port61() & 3, 3) << "gate and speaker on again";
    ASSERT_FALSE(d.timer.tones().empty());
    const pc::Tone& last = d.timer.tones().back();
    EXPECT_EQ(last.divisor, 1193181u / 440u);
    EXPECT_FALSE(last.end_ns) << "still sounding";
    EXPECT_GE(t1 - last.start_ns, 100 * kMs - kMs / 20) << "sounding for the 100 ms of the delay";
    EXPECT_LT(last.start_ns - t0, 5 * kMs) << "the measurement takes a few milliseconds at most";
    d.call(38);
    EXPECT_TRUE(d.timer.tones().back().end_ns);
    EXPECT_EQ(d.timer.port61() & 3, 0);
}

TEST(Delay, AgainstTheBiosTickWhenParameter1141IsSet) {
    gdtest::DriverUnderTest d;
    d.activate();
    d.set(1141, 1);
    d.call_bx_cx(39, 300);  // the first delay measures
    uint16_t loops = d.get(1148);
    EXPECT_GT(loops, 0);
    EXPECT_LE(loops, 1191);
    EXPECT_EQ(d.get(1142), 0) << "the timer is not measured";

    uint64_t t0 = d.m.now_ns();
    d.call_bx_cx(39, 200);
    double took = double(d.m.now_ns() - t0) / double(kMs);
    EXPECT_NEAR(took, 200, 10);
    EXPECT_EQ(d.get(1148), loops);
}

TEST(Sounds, ErrorSoundIsTwentyPiecesOfFortyHertz) {
    gdtest::DriverUnderTest d;
    gd::Gd g = d.enter();
    gd::error_sound(g);
    const auto tones = d.audible_tones();
    ASSERT_EQ(tones.size(), 20u);
    EXPECT_EQ(d.timer.mode_writes(), 1u + 20u) << "the measurement, then every piece starts with the mode write";
    EXPECT_GT(d.data().p.delay_loops_per_ms, 0) << "measured before the first piece";
    for (const auto& t : tones) {
        EXPECT_EQ(t.divisor, 1193181u / 40u);
        ASSERT_TRUE(t.end_ns);
        EXPECT_NEAR(double(*t.end_ns - t.start_ns) / double(kMs), 50.0, 1.5);
    }
}

TEST(Sounds, SignalTonesSoundOnlyWithTheSignalToggleOn) {
    struct Case {
        uint16_t signal;
        size_t tones;
    };
    for (Case c : {Case{0, 0}, Case{1, 2}, Case{0xFFFF, 2}}) {
        gdtest::DriverUnderTest d;
        // The SIGNAL setting comes from DRVCFG.BIN and has no parameter: written directly.
        d.data().cfg.signal = c.signal;
        gd::Gd g = d.enter();
        gd::tone_signal(g);
        gd::tone_tick(g);
        const auto tones = d.audible_tones();
        ASSERT_EQ(tones.size(), c.tones) << c.signal;
        if (c.tones == 0) continue;
        const auto& signal = tones[0];
        const auto& tick = tones[1];
        EXPECT_EQ(signal.divisor, 1193181u / 440u);
        EXPECT_NEAR(double(*signal.end_ns - signal.start_ns) / double(kMs), 2.0, 0.1);
        EXPECT_EQ(tick.divisor, 1193181u / 880u);
        EXPECT_NEAR(double(*tick.end_ns - tick.start_ns) / double(kMs), 1.0, 0.1);
    }
}

TEST(Sounds, BeepIsFiftyMillisecondsOf880Hertz) {
    gdtest::DriverUnderTest d;
    gd::Gd g = d.enter();
    gd::tone_beep(g);
    const auto tones = d.audible_tones();
    ASSERT_EQ(tones.size(), 1u);
    const auto& t = tones[0];
    EXPECT_EQ(t.divisor, 1193181u / 880u);
    EXPECT_NEAR(double(*t.end_ns - t.start_ns) / double(kMs), 50.0, 1.5);
}

}  // namespace

namespace {

// The longest delay the far entry takes (API code 39, BX = 0xFFFF) after measuring: over a minute of
// busy waiting in virtual time, which no wait budget may cut short.
TEST(Delay, TheLongestDelayRunsToItsEnd) {
    gdtest::DriverUnderTest d;
    d.activate();
    d.call_bx_cx(39, 1);
    uint64_t t0 = d.m.now_ns();
    d.call_bx_cx(39, 0xFFFF);
    double took_ms = double(d.m.now_ns() - t0) / double(kMs);
    EXPECT_NEAR(took_ms, 65535.0, 0.03 * 65535.0);
}

}  // namespace
