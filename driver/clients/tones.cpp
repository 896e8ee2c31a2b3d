#include "driver/clients/tones.h"

#include "driver/core/handlers.h"

namespace gd {

namespace {
constexpr uint16_t kPortTimerMode = 0x43, kPortChannel2 = 0x42, kPortSystem = 0x61;
constexpr pc::FarPtr kTickWord{0x0040, 0x006C};

uint8_t tick_byte(Gd& g) { return g.mem().read8(kTickWord); }

// Loop turns of the BIOS-tick delay: each compares a register with the byte at 0000:0000.
void tick_loop_turns(Gd& g, uint16_t turns) {
    for (uint16_t i = 0; i < turns; ++i) (void)g.m.timed_read8(pc::FarPtr{0, 0});
}

// Counts loop turns in one tick, then checks that 40 ms of turns end inside one tick.
void measure_tick_delay(Gd& g) {
    uint8_t t = tick_byte(g);
    while (tick_byte(g) == t) {}
    t = tick_byte(g);
    uint32_t n = 0;
    while (n < 0xFFFF && tick_byte(g) == t) ++n;
    g.d.p.tick_loops_per_ms = uint16_t(n / 55);
    for (;;) {
        t = tick_byte(g);
        while (tick_byte(g) == t) {}
        t = tick_byte(g);
        for (int ms = 0; ms < 40; ++ms) tick_loop_turns(g, g.d.p.tick_loops_per_ms);
        if (tick_byte(g) == t || g.d.p.tick_loops_per_ms == 0) return;
        --g.d.p.tick_loops_per_ms;
    }
}

void tick_delay(Gd& g, uint16_t ms) {
    g.d.delay_count = ms;
    if (g.d.p.tick_loops_per_ms == 0) {
        uint16_t before = g.mem().read16(kTickWord);
        measure_tick_delay(g);
        uint32_t elapsed = uint32_t(uint16_t(g.mem().read16(kTickWord) - before)) * 55;
        if (g.d.delay_count <= elapsed) return;
        g.d.delay_count = uint16_t(g.d.delay_count - elapsed);
    }
    for (; g.d.delay_count > 0; --g.d.delay_count) tick_loop_turns(g, g.d.p.tick_loops_per_ms);
}
}  // namespace

void tone_on(Gd& g, uint16_t hz) {
    if (hz <= 18) return;  // the divisor would not fit 16 bits
    uint16_t divisor = uint16_t(kTimerInputHz / hz);
    uint8_t system = g.in(kPortSystem);
    if (!(system & 3)) {
        g.out(kPortSystem, uint8_t(system | 3));
        g.out(kPortTimerMode, 0xB6);  // channel 2, low then high byte, square wave, binary
    }
    g.out(kPortChannel2, uint8_t(divisor));
    g.out(kPortChannel2, uint8_t(divisor >> 8));
    g.d.tone_divisor = divisor;
}

void tone_off(Gd& g) { g.out(kPortSystem, uint8_t(g.in(kPortSystem) & 0xFC)); }

void delay_loops(Gd& g, uint16_t turns) {
    // Each turn reads port 0x61 once: the bus cycle gives the turn its length.
    for (uint16_t i = 0; i < turns; ++i) (void)g.in(kPortSystem);
}

void calibrate_delay(Gd& g) {
    if (g.d.p.tick_delays) {
        if (g.d.p.tick_loops_per_ms == 0) tick_delay(g, 40);
        return;
    }
    if (g.d.p.delay_loops_per_ms) return;  // measured once per resident life
    const uint8_t system_before = g.in(kPortSystem);
    g.out(kPortTimerMode, 0xB0);           // channel 2, low then high byte, mode 0, binary
    g.out(kPortChannel2, 0xA9);            // 1193 clocks: one millisecond
    g.out(kPortChannel2, 0x04);
    g.out(kPortSystem, uint8_t(g.in(kPortSystem) | 3));
    uint16_t n = 0;
    for (;;) {
        ++n;
        if (g.in(kPortSystem) & 0x20) break;
        delay_loops(g, 1);
    }
    g.d.p.delay_loops_per_ms = uint16_t(2 * n);
    // A tone that sounded before (Quarn's tone around its first delay) sounds on: channel 2 gets the
    // tone's mode and count back, port 61h its gate and speaker bits.
    if ((system_before & 3) == 3 && g.d.tone_divisor != 0) {
        g.out(kPortTimerMode, 0xB6);
        g.out(kPortChannel2, uint8_t(g.d.tone_divisor));
        g.out(kPortChannel2, uint8_t(g.d.tone_divisor >> 8));
    }
    g.out(kPortSystem, uint8_t((g.in(kPortSystem) & 0xFC) | (system_before & 3)));
}

void delay_ms(Gd& g, uint16_t ms) {
    if (ms == 0) return;
    if (g.d.p.tick_delays) return tick_delay(g, ms);
    g.d.delay_count = ms;
    if (g.d.p.delay_loops_per_ms == 0) calibrate_delay(g);
    for (; g.d.delay_count > 0; --g.d.delay_count) delay_loops(g, g.d.p.delay_loops_per_ms);
}

namespace {
// The driver's own sounds measure the delay before the tone starts: measuring reprograms channel 2 and
// would cut the first tone short.
void beep(Gd& g, uint16_t hz, uint16_t ms) {
    if (g.d.p.tick_delays == 0 && g.d.p.delay_loops_per_ms == 0) calibrate_delay(g);
    tone_on(g, hz);
    delay_ms(g, ms);
    tone_off(g);
}
}  // namespace

void tone_signal(Gd& g) {
    if (g.d.cfg.signal) beep(g, 440, 2);
}

void tone_tick(Gd& g) {
    if (g.d.cfg.signal) beep(g, 880, 1);
}

void tone_beep(Gd& g) { beep(g, 880, 50); }

void error_sound(Gd& g) {
    for (int i = 0; i < 20; ++i) beep(g, 40, 50);
}

void refusal_sweep(Gd& g) {
    uint16_t per_ms = g.d.p.delay_loops_per_ms ? g.d.p.delay_loops_per_ms : kUnmeasuredLoopsPerMs;
    for (uint16_t step = 0; step < 1500; ++step) {
        tone_on(g, uint16_t(10 + step));
        delay_loops(g, uint16_t(per_ms / 2));
    }
    tone_off(g);
}

// API code 37: BX = frequency in Hz.
void gd_tone_on(Gd& g, pc::Regs& r) { tone_on(g, r.bx); }

// API code 38.
void gd_tone_off(Gd& g, pc::Regs&) { tone_off(g); }

// API code 39: BX = milliseconds.
void gd_delay(Gd& g, pc::Regs& r) { delay_ms(g, r.bx); }

}  // namespace gd
