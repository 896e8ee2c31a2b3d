#pragma once
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

// The speaker through timer channel 2 and the millisecond delay measured against the hardware.
constexpr uint32_t kTimerInputHz = 1193181;
// Delay turns per millisecond assumed before the delay has been measured (the refusal sweep may run
// before graphics start).
constexpr uint16_t kUnmeasuredLoopsPerMs = 1000;

void tone_on(Gd& g, uint16_t hz);
void tone_off(Gd& g);
void delay_ms(Gd& g, uint16_t ms);
void delay_loops(Gd& g, uint16_t turns);
void calibrate_delay(Gd& g);
void tone_signal(Gd& g);
void tone_tick(Gd& g);
void tone_beep(Gd& g);
void error_sound(Gd& g);
void refusal_sweep(Gd& g);

}  // namespace gd
