// How fast the zantTALIX board's 8514/A engine model draws, driven through its ports as gddztalix drives
// it: the FIFO wait before each command's registers, then the registers and the command. Each benchmark
// reports the pixels drawn per second of host time (Mpx_per_s), the engine's own rate from the virtual
// time the same run took (engine_Mpx_per_s), and the ratio of the model's rate to the engine's rate
// (x_engine). The engine's rate is the one the model is timed at, 16 Mpixel/s (62 ns a pixel,
// Reg8514Timing): the public 8514/A register documentation gives no pixel rate, so this figure is the
// model's own assumption, not a measured one; x_engine says how much faster than such an engine the
// model draws. timed:0 lets every command finish at once and measures the drawing alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "pc/core/machine.h"
#include "pc/hw/reg8514_board.h"
#include "pc/hw/reg8514_ports.h"
#include "support/reg8514_line_setup.h"

namespace {

using namespace pc::reg8514;

constexpr double kEnginePixelsPerSecond = 1e9 / 62.0;

enum class Figure { Line, FilledRectangle, Copy };

class DriverLikeHost {
public:
    explicit DriverLikeHost(pc::Machine& m) : bus_(m.ports()) {}
    void wait(int n) {
        while (bus_.in16(kGpStat) & (1u << (8 - n))) {
        }
    }
    void wait_idle() {
        while (bus_.in16(kGpStat) & (kGpBusy | 0xFF)) {
        }
    }
    void out(uint16_t port, uint16_t v) { bus_.out16(port, v); }
    void multifunc(uint16_t v) { bus_.out16(kMultifuncCntl, v); }

private:
    pc::PortBus& bus_;
};

// One round of a figure across the screen; returns the pixels the engine walked.
uint64_t draw_round(DriverLikeHost& h, Figure f) {
    uint64_t pixels = 0;
    switch (f) {
        case Figure::Line:
            for (int i = 0; i < 32; ++i) {
                h.wait(8);
                pixels += uint64_t(support::reg8514_line_setup(h, 20 + i * 7, 40 + i * 3, 900 - i * 11,
                                                               700 - (i * 37) % 600, 0x2011));
            }
            break;
        case Figure::FilledRectangle:
            for (int i = 0; i < 16; ++i) {
                h.wait(5);
                h.out(kCurX, uint16_t(10 + i * 50));
                h.out(kCurY, uint16_t(20 + i * 30));
                h.out(kMajAxisPcnt, 63);
                h.multifunc(0x0000 | 47);
                h.out(kCmd, 0x40B3);
                pixels += 64 * 48;
            }
            break;
        case Figure::Copy:
            for (int i = 0; i < 8; ++i) {
                h.wait(8);
                h.out(kCurX, uint16_t(16 + i * 100));
                h.out(kCurY, 100);
                h.out(kDestXDiastp, uint16_t(40 + i * 100));
                h.out(kDestYAxstp, 400);
                h.out(kMajAxisPcnt, 127);
                h.multifunc(0x0000 | 63);
                h.out(kFrgdMix, 0x67);
                h.out(kBkgdMix, 0x07);
                h.wait(1);
                h.out(kCmd, 0xC0B3);
                pixels += 128 * 64;
            }
            break;
    }
    return pixels;
}

void BM_Reg8514(benchmark::State& state, Figure figure) {
    const bool timed = state.range(0) != 0;
    pc::Machine m;
    pc::Reg8514BoardOptions options;
    options.keeps_time = timed;
    pc::attach_reg8514_board(m, options);
    DriverLikeHost h(m);
    h.wait(8);
    h.out(kFrgdMix, 0x27);
    h.out(kBkgdMix, 0x07);
    h.multifunc(0x1000);
    h.multifunc(0x2000);
    h.multifunc(0x3FFF);
    h.multifunc(0x4FFF);
    h.out(kWrtMask, 0xFFFF);
    h.multifunc(0xA000);
    h.wait(8);
    h.out(kRdMask, 0xFFFF);
    h.out(kFrgdColor, 7);
    uint64_t pixels = 0;
    const uint64_t start_ns = m.now_ns();
    for (auto _ : state) {
        pixels += draw_round(h, figure);
        m.reset_poll_budget();
    }
    h.wait_idle();
    const double virtual_s = double(m.now_ns() - start_ns) / 1e9;
    state.counters["Mpx_per_s"] = benchmark::Counter(double(pixels) / 1e6, benchmark::Counter::kIsRate);
    state.counters["x_engine"] = benchmark::Counter(double(pixels) / kEnginePixelsPerSecond, benchmark::Counter::kIsRate);
    if (timed) state.counters["engine_Mpx_per_s"] = double(pixels) / 1e6 / virtual_s;
}

void args(benchmark::internal::Benchmark* b) {
    b->ArgNames({"timed"});
    for (int timed : {1, 0}) b->Args({timed});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Reg8514, line, Figure::Line)->Apply(args);
BENCHMARK_CAPTURE(BM_Reg8514, fill, Figure::FilledRectangle)->Apply(args);
BENCHMARK_CAPTURE(BM_Reg8514, copy, Figure::Copy)->Apply(args);

}  // namespace

BENCHMARK_MAIN();
