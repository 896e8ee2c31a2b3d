// A real drawing run as a user runs it: gddart10 on the simulated ARTIST-10, the US states map of the
// workloads (5,650 lines) drawn through the far entry as Quarn calls it, then regenerated from the display
// list (escape 4) and zoomed to a window (API code 61). Each phase is reported as virtual time / host time
// (x_real_pc: how many times faster than the real PC the simulated one runs it), the best of 5 in the run,
// with the host time per far call of the drawing. Host time is the thread's processor time, so that other
// work on the host does not count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/thread_time.h"
#include "host/standard_pc.h"
#include "pc/hw/acrtc_board.h"

namespace {

// One `call CODE reg=value ...` line of a workload.
struct WorkloadCall {
    uint16_t code;
    pc::Regs regs;
};

std::filesystem::path workload_file() {
    const std::filesystem::path shared = std::filesystem::path(GD_WORKLOADS_DIR) / "us-states.pcs";
    if (std::filesystem::exists(shared)) return shared;
    return std::filesystem::path(GD_EXAMPLES_DIR) / "us-states.pcs";  // the copy the demo draws
}

std::vector<WorkloadCall> read_workload(const pc::Regs& fresh) {
    std::ifstream in(workload_file());
    if (!in) throw std::runtime_error("no workload " + workload_file().string());
    std::vector<WorkloadCall> calls;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word != "call") continue;
        WorkloadCall c{0, fresh};
        words >> c.code;
        while (words >> word) {
            const size_t eq = word.find('=');
            const std::string reg = word.substr(0, eq);
            const uint16_t v = uint16_t(std::stol(word.substr(eq + 1), nullptr, 0));
            if (reg == "bx") c.regs.bx = v;
            else if (reg == "cx") c.regs.cx = v;
            else if (reg == "dx") c.regs.dx = v;
            else if (reg == "si") c.regs.si = v;
            else if (reg == "di") c.regs.di = v;
            else throw std::runtime_error("workload register " + reg);
        }
        calls.push_back(c);
    }
    return calls;
}

enum class Phase { draw, regenerate, zoom };



// gddart10 after graphics start, drawing unlocked and the window cleared, as the demo has it.
struct MapSession {
    MapSession()
        : session("GDDART10", [](pc::Machine& m) {
              pc::attach_acrtc_board(m, *pc::find_acrtc_board_row("artist10"), {});
          }) {
        session.activate();
        session.call(2);
        session.call(3);
        pc::Regs r = session.quarn().fresh_regs();
        r.es = session.quarn().callback_address().seg;
        r.si = session.quarn().callback_address().off;
        session.call(71, r);
        session.call(5);
    }
    void draw(const std::vector<WorkloadCall>& calls) {
        for (const WorkloadCall& c : calls) {
            session.machine().reset_poll_budget();
            session.call(c.code, c.regs);
        }
    }
    host::DriverSession session;
};

void BM_WholeRun(benchmark::State& state, Phase phase) {
    double best = 0, best_host = 0, virtual_s = 0;
    size_t calls_made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MapSession s;
        const std::vector<WorkloadCall> calls = read_workload(s.session.quarn().fresh_regs());
        if (phase != Phase::draw) s.draw(calls);
        pc::Machine& m = s.session.machine();
        m.reset_poll_budget();
        const uint64_t v0 = m.now_ns();
        state.ResumeTiming();
        const double t0 = benchtime::thread_seconds();
        switch (phase) {
            case Phase::draw: s.draw(calls); break;
            case Phase::regenerate: s.session.escape({4, 0}); break;
            case Phase::zoom: {
                pc::Regs r = s.session.quarn().fresh_regs();
                r.bx = 24000, r.cx = 2800, r.dx = 27500, r.si = 7200;
                s.session.call(61, r);
                break;
            }
        }
        const double host = benchtime::thread_seconds() - t0;
        state.PauseTiming();
        const double virt = double(m.now_ns() - v0) / 1e9;
        if (virt / host > best) {
            best = virt / host;
            best_host = host;
            virtual_s = virt;
        }
        calls_made = phase == Phase::draw ? calls.size() : 1;
        state.ResumeTiming();
    }
    state.counters["x_real_pc"] = best;
    state.counters["virtual_ms"] = virtual_s * 1e3;
    state.counters["host_ms"] = best_host * 1e3;
    state.counters["host_us_per_call"] = best_host * 1e6 / double(calls_made);
}

BENCHMARK_CAPTURE(BM_WholeRun, draw, Phase::draw)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeRun, regenerate, Phase::regenerate)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeRun, zoom, Phase::zoom)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
