// The HD63484 back-end's drawing operations on the simulated ARTIST-10 after graphics start, called through
// the back-end's table as the output stages call them. Each benchmark draws a round of one primitive and
// reports:
//   Mpx_per_s        pixels drawn per second of host time through the driver's operation;
//   model_Mpx_per_s  the same pixels when the chip model is fed only the drawing commands the operation sent
//                    (AMOVE, ALINE, DOT, ARCT, AFRCT, CRCL, CLR and the pointer words a CLR needs), each after
//                    one status wait, measured in the same run;
//   x_model          Mpx_per_s / model_Mpx_per_s: what is left of the model's rate once the driver's own work
//                    (patterns, colours, pointer loads, the paced words, its waits) comes in;
//   us_per_primitive host time per primitive through the driver;
//   chip_Mpx_per_s   (timed:1) pixels per second of the virtual time the driver's round took on the chip.
// timed:1 is the board as machines run it, keeping the chip's time (the waits poll once per microsecond of
// virtual time); timed:0 lets every command finish at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "driver/core/backend_ops.h"
#include "driver/core/driver_data.h"
#include "driver/core/gd.h"
#include "host/standard_pc.h"
#include "pc/hw/acrtc_board.h"
#include "pc/hw/acrtc_commands.h"
#include "programs/drivers.h"

namespace {

// gddart10 on an ARTIST-10, graphics started at a depth, the drawing window the whole screen.
struct Screen {
    Screen(int bits, bool timed) {
        pc::AcrtcBoardOptions o;
        o.chip_keeps_time = timed;
        board = &pc::attach_acrtc_board(session.machine(), *pc::find_acrtc_board_row("artist10"), o);
        session.activate();
        if (bits == 8) session.set(215, 0xFF);
        session.call(2);
        session.set(105, 0);
        pc::Regs r = session.quarn().fresh_regs();
        r.cs = session.machine().vector(0x79).seg;
        g.emplace(gd::enter_driver(session.machine(), r, programs::kGddart10));
        gd::WindowState& w = g->d.win;
        w.origin_x = w.origin_y = w.clip_x1 = w.clip_y1 = 0;
        w.clip_x2 = 1023;
        w.clip_y2 = 767;
    }
    const gd::BackEndOps& ops() { return gd::backend_ops(*g); }
    void points(int x1, int y1, int x2 = 0, int y2 = 0, int x3 = 0, int y3 = 0) {
        gd::WorkPoints& p = g->d.work;
        p.x1 = int16_t(x1), p.y1 = int16_t(y1), p.x2 = int16_t(x2), p.y2 = int16_t(y2), p.x3 = int16_t(x3),
        p.y3 = int16_t(y3);
    }

    host::DriverSession session;
    pc::AcrtcBoard* board = nullptr;
    std::optional<gd::Gd> g;
};

// One round of a primitive, its figures apart from each other so that each pixel is drawn once.
struct Primitive {
    const char* name;
    int count;  // primitives in a round
    std::function<void(Screen&)> round;
    bool clears = false;  // draws colour 0 whatever the colours set
};

constexpr uint16_t kBatch = GD_FIELD(buffers.row_buffer);

const Primitive kPrimitives[] = {
    {"draw_dot", 256,
     [](Screen& s) {
         for (int i = 0; i < 256; ++i) {
             s.points(20 + (i % 32) * 30, 20 + (i / 32) * 30);
             s.ops().draw_dot(*s.g);
         }
     }},
    {"draw_styled_line", 32,
     [](Screen& s) {
         for (int i = 0; i < 32; ++i) {
             s.points(20 + i * 30, 40, 40 + i * 30, 700);
             s.ops().draw_styled_line(*s.g, 0);
         }
     }},
    {"acrtc_polyline", 64,
     [](Screen& s) {
         for (int i = 0; i < 64; ++i) {
             const int16_t w[4] = {int16_t(10 + i * 15), -40, int16_t(20 + i * 15), -700};
             for (uint16_t k = 0; k < 4; ++k) s.g->set_data_word(uint16_t(kBatch + 8 * i + 2 * k), uint16_t(w[k]));
         }
         s.g->d.line_batch = {4, 5, 0};
         s.ops().acrtc_polyline(*s.g, 64, kBatch);
     }},
    {"draw_rectangle filled", 16,
     [](Screen& s) {
         for (int i = 0; i < 16; ++i) {
             const int x = 10 + (i % 8) * 120, y = 50 + (i / 8) * 300;
             s.points(x, y, x + 99, y + 199);
             s.ops().draw_rectangle(*s.g, true);
         }
     }},
    {"draw_circle", 16,
     [](Screen& s) {
         s.g->d.p.line_style = 0;
         for (int i = 0; i < 16; ++i) {
             s.points(512, 384);
             s.g->d.work.radius = int16_t(10 + i * 23);
             s.ops().draw_circle(*s.g);
         }
     }},
    {"fill_circle", 8,
     [](Screen& s) {
         s.g->d.p.line_style = 7;
         for (int i = 0; i < 8; ++i) {
             s.points(70 + i * 125, 384);
             s.g->d.work.radius = 60;
             s.ops().draw_circle(*s.g);
         }
     }},
    {"fill_triangle", 8,
     [](Screen& s) {
         s.g->d.p.line_style = 0;
         for (int i = 0; i < 8; ++i) {
             const int x = 20 + i * 125;
             s.points(x + 60, 100, x, 400, x + 110, 650);
             s.ops().fill_triangle(*s.g);
         }
     }},
    {"draw_clear_window", 4,
     [](Screen& s) {
         gd::WindowState& w = s.g->d.win;
         for (int i = 0; i < 4; ++i) {
             w.origin_x = int16_t(3 + i * 250);
             w.origin_y = 100;
             w.clip_x2 = 240;
             w.clip_y2 = 500;
             s.ops().draw_clear_window(*s.g);
         }
         w.origin_x = w.origin_y = 0;
         w.clip_x2 = 1023;
         w.clip_y2 = 767;
     },
     true},
};

// The commands of a round that draw, as the chip got them.
std::vector<std::vector<uint16_t>> drawing_commands(Screen& s, const Primitive& p) {
    std::vector<std::vector<uint16_t>> out;
    s.board->chip().set_command_observer([&out](const pc::AcrtcCommand& c) {
        using pc::AcrtcOp;
        const AcrtcOp op = c.info->op;
        const bool pointer = op == AcrtcOp::Wpr && ((c.word & 0x1F) == 12 || (c.word & 0x1F) == 13);
        if (op == AcrtcOp::Amove || op == AcrtcOp::Aline || op == AcrtcOp::Dot || op == AcrtcOp::Arct ||
            op == AcrtcOp::Afrct || op == AcrtcOp::Crcl || op == AcrtcOp::Clr || pointer) {
            std::vector<uint16_t> words{c.word};
            for (uint16_t w : c.params()) words.push_back(w);
            out.push_back(words);
        }
    });
    p.round(s);
    s.board->chip().set_command_observer({});
    return out;
}

// The model fed only those commands through the board's ports, each after one status wait.
void send_raw(pc::PortBus& bus, const std::vector<std::vector<uint16_t>>& commands) {
    for (const auto& c : commands) {
        while (!(bus.in8(0x3E0) & 0x21)) {}
        for (uint16_t w : c) {
            bus.out8(0x3E1, uint8_t(w >> 8));
            bus.out8(0x3E1, uint8_t(w));
        }
    }
}

void wait_chip_end(pc::PortBus& bus) {
    while (!(bus.in8(0x3E0) & 0x20)) {}
}

// Pixels a round draws: those it changes on a screen of another colour (clears leave colour 0).
uint64_t pixels_of(Screen& s, const Primitive& p) {
    const uint16_t before = p.clears ? 5 : 0;
    s.g->d.p.screen_background = before;
    s.ops().draw_clear_screen(*s.g);
    s.ops().acrtc_set_colours(*s.g, 4, 5, 0);
    p.round(s);
    wait_chip_end(s.session.machine().ports());
    const std::optional<std::vector<uint16_t>> shown = s.board->shown_indices();
    return uint64_t(std::count_if(shown->begin(), shown->end(), [before](uint16_t v) { return v != before; }));
}

template <class F>
double best_seconds(int passes, F&& f) {
    double best = 1e30;
    for (int i = 0; i < passes; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

void BM_Drawing(benchmark::State& state, const Primitive& p) {
    const int bits = int(state.range(0));
    const bool timed = state.range(1) != 0;
    Screen s(bits, timed);
    pc::Machine& m = s.session.machine();
    const uint64_t pixels = pixels_of(s, p);
    s.ops().acrtc_set_colours(*s.g, 3, 5, 0);  // exclusive OR: rounds keep drawing the same pixels
    const std::vector<std::vector<uint16_t>> commands = drawing_commands(s, p);
    const double model_s = best_seconds(20, [&] {
        send_raw(m.ports(), commands);
        wait_chip_end(m.ports());
        m.reset_poll_budget();
    });

    uint64_t rounds = 0;
    double host_s = 0;
    const uint64_t start_ns = m.now_ns();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        p.round(s);
        host_s += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        m.reset_poll_budget();
        ++rounds;
    }
    wait_chip_end(m.ports());
    const double virtual_s = double(m.now_ns() - start_ns) / 1e9;
    const double drawn = double(pixels) * double(rounds);
    const double rate = drawn / host_s, model_rate = double(pixels) / model_s;
    state.counters["Mpx_per_s"] = rate / 1e6;
    state.counters["model_Mpx_per_s"] = model_rate / 1e6;
    state.counters["x_model"] = rate / model_rate;
    state.counters["us_per_primitive"] = host_s / double(rounds) / p.count * 1e6;
    state.counters["px_per_primitive"] = double(pixels) / p.count;
    if (timed) state.counters["chip_Mpx_per_s"] = drawn / 1e6 / virtual_s;
}

void args(benchmark::internal::Benchmark* b) {
    b->ArgNames({"bpp", "timed"});
    for (int timed : {1, 0})
        for (int bits : {4, 8}) b->Args({bits, timed});
    b->Unit(benchmark::kMillisecond);
}

const int kRegistered = [] {
    for (const Primitive& p : kPrimitives) benchmark::RegisterBenchmark(p.name, BM_Drawing, p)->Apply(args);
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();
