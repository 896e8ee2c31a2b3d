// How fast the HD63484 model draws, driven through the ports of an ARTIST-10 as the display-list driver
// drives it: one status wait before each command, every word as a byte pair. Each benchmark reports the
// pixels drawn per second of host time (Mpx_per_s), the chip's own rate from the virtual time the same run
// took (chip_Mpx_per_s, about the published 2 Mpixel/s), and the ratio of the model's rate to that figure
// (x_chip). timed:1 is the model as machines run it, keeping the chip's time: the host's status waits then
// poll once per microsecond of virtual time, so x_chip is how much faster than a real board the whole
// wait-and-draw loop runs. timed:0 lets every command finish at once and measures the drawing alone.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "pc/core/machine.h"
#include "pc/hw/acrtc_board.h"

namespace {

constexpr double kChipPixelsPerSecond = 2e6;

enum class Figure { Line, FilledRectangle, Circle, Copy };

class DriverLikeHost {
public:
    explicit DriverLikeHost(pc::Machine& m) : bus_(m.ports()) {}
    void wait_idle() {
        while (!(bus_.in8(kAddress) & 0x21)) {
        }
    }
    void wait_end() {
        while (!(bus_.in8(kAddress) & 0x20)) {
        }
    }
    void command(std::initializer_list<uint16_t> words) {
        wait_idle();
        for (uint16_t w : words) {
            bus_.out8(kData, uint8_t(w >> 8));
            bus_.out8(kData, uint8_t(w));
        }
    }
    void select_fifo() { bus_.out8(kAddress, 0); }

private:
    static constexpr uint16_t kAddress = 0x3E0, kData = 0x3E1;
    pc::PortBus& bus_;
};

uint16_t u16(int v) { return uint16_t(v); }

// The circles of a round, as (centre x, centre y, radius).
struct Circle {
    int cx, cy, r;
};
constexpr std::array<Circle, 16> round_circles() {
    std::array<Circle, 16> c{};
    for (int i = 0; i < 16; ++i) c[size_t(i)] = {200 + i * 40, 380, 20 + i * 10};
    return c;
}

// One round of a figure: several commands of it across the screen; returns the pixels the chip walked.
uint64_t draw_round(DriverLikeHost& h, Figure f, uint64_t circle_pixels) {
    uint64_t pixels = 0;
    switch (f) {
        case Figure::Line:
            for (int i = 0; i < 32; ++i) {
                int x0 = 20 + i * 7, y0 = 40 + i * 3, x1 = 900 - i * 11, y1 = 700 - (i * 37) % 600;
                h.command({0x8000, u16(x0), u16(-y0)});
                h.command({0x8800, u16(x1), u16(-y1)});
                pixels += uint64_t(std::max(std::abs(x1 - x0), std::abs(y1 - y0)));
            }
            break;
        case Figure::FilledRectangle:
            for (int i = 0; i < 16; ++i) {
                int x0 = 10 + i * 50, y0 = 20 + i * 30;
                h.command({0x8000, u16(x0), u16(-y0)});
                h.command({0xC000, u16(x0 + 63), u16(-(y0 + 47))});
                pixels += 64 * 48;
            }
            break;
        case Figure::Circle:
            for (const Circle& c : round_circles()) {
                h.command({0x8000, u16(c.cx), u16(-c.cy)});
                h.command({0xA900, u16(c.r)});
            }
            pixels += circle_pixels;
            break;
        case Figure::Copy:
            for (int i = 0; i < 8; ++i) {
                int sx = 16 + i * 100, sy = 100, dx = 40 + i * 100, dy = 400;
                h.command({0x8000, u16(dx), u16(-dy)});
                h.command({0xE000, u16(sx), u16(-sy), 127, u16(-63)});
                pixels += 128 * 64;
            }
            break;
    }
    return pixels;
}

void BM_Hd63484(benchmark::State& state, Figure figure) {
    const int bpp = int(state.range(0));
    const bool timed = state.range(1) != 0;
    pc::Machine m;
    pc::AcrtcBoardOptions options;
    options.register_presets = pc::artist10_preset_1024x768(bpp);
    options.chip_keeps_time = timed;
    pc::attach_acrtc_board(m, *pc::find_acrtc_board_row("artist10"), options);
    DriverLikeHost host(m);
    host.select_fifo();
    host.command({0x0400, 0x4000, 0x0000});  // origin
    host.command({0x1800, 1, 0xFFFF});       // solid line pattern, pointers reset
    host.command({0x0805, 0});
    host.command({0x0806, 0});
    host.command({0x0807, 0x70F0});
    host.command({0x0801, uint16_t(bpp == 8 ? 0x0707 : 0x7777)});
    pc::CirclePath path;
    uint64_t circle_pixels = 0;
    for (const Circle& c : round_circles()) circle_pixels += path.walk({c.cx, -c.cy}, c.r, true, [](pc::ChipPoint) {});
    uint64_t pixels = 0;
    const uint64_t start_ns = m.now_ns();
    for (auto _ : state) {
        pixels += draw_round(host, figure, circle_pixels);
        m.reset_poll_budget();
    }
    host.wait_end();
    const double virtual_s = double(m.now_ns() - start_ns) / 1e9;
    state.counters["Mpx_per_s"] = benchmark::Counter(double(pixels) / 1e6, benchmark::Counter::kIsRate);
    state.counters["x_chip"] = benchmark::Counter(double(pixels) / kChipPixelsPerSecond, benchmark::Counter::kIsRate);
    if (timed) state.counters["chip_Mpx_per_s"] = double(pixels) / 1e6 / virtual_s;
}

void args(benchmark::internal::Benchmark* b) {
    b->ArgNames({"bpp", "timed"});
    for (int timed : {1, 0})
        for (int bpp : {4, 8}) b->Args({bpp, timed});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Hd63484, ALINE, Figure::Line)->Apply(args);
BENCHMARK_CAPTURE(BM_Hd63484, AFRCT, Figure::FilledRectangle)->Apply(args);
BENCHMARK_CAPTURE(BM_Hd63484, CRCL, Figure::Circle)->Apply(args);
BENCHMARK_CAPTURE(BM_Hd63484, AGCPY, Figure::Copy)->Apply(args);

}  // namespace

BENCHMARK_MAIN();
