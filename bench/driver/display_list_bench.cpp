// Recording primitives into the display list: the time per primitive with the store in a large XMS block,
// in the default block (the rest in the swap file) and in the swap file alone, each against the same
// calls with the list switched off (parameter 242 = 0) in the same run.
//
// The primitives go straight to the recorders, as the primitive entries will call them; until the entries
// draw, "list off" is the recorder's early return alone, so the ratio shows the recorder's own cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "bench/driver/spread_lines.h"

#include "driver/core/gd.h"
#include "driver/display_list/display_list_lifecycle.h"
#include "driver/display_list/display_list_recorders.h"
#include "host/standard_pc.h"
#include "pc/xms/xms.h"
#include "programs/drivers.h"

namespace {

enum class StoreKind { xms_whole, xms_default, swap_file };

// The driver of a session, entered for calls of its routines, with the list set up on a 1024 x 768 area.
struct ListBench {
    explicit ListBench(StoreKind kind) {
        if (kind != StoreKind::swap_file) {
            pc::XmsConfig c;
            c.total_kb = 20000;
            pc::Xms::install(session.machine(), c);
        }
        session.activate();
        session.set(221, 4);
        if (kind == StoreKind::xms_whole) session.set(249, 1028);  // every slot in XMS
        gd::Gd g = enter();
        g.d.win.clip_x2 = 917;
        g.d.win.clip_y2 = 660;
        gd::dl_setup(g);
    }
    gd::Gd enter() {
        pc::Regs r = session.quarn().fresh_regs();
        r.cs = session.machine().vector(0x79).seg;
        return gd::enter_driver(session.machine(), r, programs::kGddart10);
    }
    host::DriverSession session;
};

using benchlines::Line;
using benchlines::lines;

void record_all(gd::Gd& g, const std::vector<Line>& ls) {
    for (const Line& l : ls) gd::dl_record_line(g, l.x1, l.y1, l.x2, l.y2, 0);
}

// Seconds for one pass over the lines from an empty list: the best of a few.
double best_pass(gd::Gd& g, const std::vector<Line>& ls, int passes) {
    double best = 1e30;
    for (int i = 0; i < passes; ++i) {
        gd::dl_store_reset(g);
        auto t0 = std::chrono::steady_clock::now();
        record_all(g, ls);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

void BM_Record(benchmark::State& state, StoreKind kind) {
    const std::vector<Line> ls = lines(size_t(state.range(0)));
    ListBench b(kind);
    gd::Gd g = b.enter();

    // The same calls with the list off, in this run.
    g.d.p.list_on = 0;
    const double off = best_pass(g, ls, 5);
    g.d.p.list_on = 1;

    double on_total = 0;
    uint64_t passes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gd::dl_store_reset(g);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        record_all(g, ls);
        on_total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++passes;
    }
    const double n = double(ls.size());
    const double on = on_total / double(passes);
    state.counters["ns_per_primitive"] = on / n * 1e9;
    state.counters["off_ns_per_primitive"] = off / n * 1e9;
    state.counters["ratio_to_list_off"] = on / off;
    state.counters["stored_pages"] = g.d.dl.stored_pages;
    state.SetItemsProcessed(int64_t(passes) * int64_t(ls.size()));
}

// From 1,000 primitives up to a full store (8192 pages of 101 lines).
void sizes(benchmark::internal::Benchmark* b) {
    for (int64_t n : {1000, 10000, 100000, 827392}) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Record, xms_whole_store, StoreKind::xms_whole)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Record, xms_default_size, StoreKind::xms_default)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Record, swap_file_only, StoreKind::swap_file)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
