// Drawing lines through the far entry (API code 15) on gddart10 with a simulated ARTIST-10: the time per
// line with the display list recording it (the store in a large XMS block, in the default block with the
// rest in the swap file, and in the swap file alone) against the same lines drawn with the list switched
// off (parameter 242 = 0) in the same run.
//
// With the list off the window is unscaled, so those calls carry the screen pixels that the list's view
// transform gives the recorded lines (list coordinate >> zoom range): both runs draw the same pixels in the
// drawing area, and the ratio is the cost of the transform, the recording and the recorded line's reduced
// copy in the bird's-eye window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/driver/spread_lines.h"

#include "driver/core/gd.h"
#include "driver/display_list/display_list_lifecycle.h"
#include "host/standard_pc.h"
#include "pc/hw/acrtc_board.h"
#include "pc/xms/xms.h"
#include "programs/drivers.h"

namespace {

enum class StoreKind { xms_whole, xms_default, swap_file, list_off };

constexpr uint16_t kZoomRange = 5;  // window 0 of the default layout on a 1024 x 768 screen

using benchlines::Line;
using benchlines::lines;

// The same lines in the screen pixels the list's transform gives them at zoom-all.
std::vector<Line> as_pixels(std::vector<Line> ls) {
    for (Line& l : ls)
        l = Line{int16_t(l.x1 >> kZoomRange), int16_t(l.y1 >> kZoomRange), int16_t(l.x2 >> kZoomRange),
                 int16_t(l.y2 >> kZoomRange)};
    return ls;
}

// gddart10 with an ARTIST-10 as Quarn starts it (API codes 0, 2 and 3, the list on or off), the drawing
// area cleared; lines in replace mode and colour 7.
struct EntryBench {
    explicit EntryBench(StoreKind kind)
        : board(pc::attach_acrtc_board(session.machine(), *pc::find_acrtc_board_row("artist10"), {})) {
        if (kind == StoreKind::xms_whole || kind == StoreKind::xms_default) {
            pc::XmsConfig c;
            c.total_kb = 20000;
            pc::Xms::install(session.machine(), c);
        }
        session.activate();
        if (kind == StoreKind::xms_whole) session.set(249, 1028);  // every slot in XMS
        if (kind == StoreKind::list_off) session.set(242, 0);
        session.call(2);
        session.call(3);
        session.call(5);
    }
    gd::Gd enter() {
        pc::Regs r = session.quarn().fresh_regs();
        r.cs = session.machine().vector(0x79).seg;
        return gd::enter_driver(session.machine(), r, programs::kGddart10);
    }
    // Seconds for one pass over the lines, from an empty list.
    double pass(const std::vector<Line>& ls) {
        gd::Gd g = enter();
        gd::dl_store_reset(g);
        pc::Regs r = session.quarn().fresh_regs();
        r.di = 0;
        const auto t0 = std::chrono::steady_clock::now();
        for (const Line& l : ls) {
            r.bx = uint16_t(l.x1);
            r.cx = uint16_t(l.y1);
            r.dx = uint16_t(l.x2);
            r.si = uint16_t(l.y2);
            session.call(15, r);
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

    host::DriverSession session;
    pc::AcrtcBoard& board;
};

void BM_LineEntry(benchmark::State& state, StoreKind kind) {
    const std::vector<Line> ls = lines(size_t(state.range(0)));
    const std::vector<Line> pixels = as_pixels(ls);
    EntryBench on(kind);
    EntryBench off(StoreKind::list_off);
    if (on.session.get(247) != kZoomRange || off.session.get(234) != 1) {
        state.SkipWithError("graphics start did not give the 1024 x 768 layout's zoom range, or the list is not off");
        return;
    }

    // Each round draws the lines once recording and once with the list off; the best pass of each side
    // makes the ratio, so that a busy machine slows neither side alone.
    double on_best = 1e30, off_best = 1e30, on_total = 0;
    uint64_t passes = 0;
    for (auto _ : state) {
        const double t = on.pass(ls);
        on_total += t;
        on_best = std::min(on_best, t);
        state.PauseTiming();
        off_best = std::min(off_best, off.pass(pixels));
        state.ResumeTiming();
        ++passes;
    }
    const double n = double(ls.size());
    state.counters["ns_per_line"] = on_total / double(passes) / n * 1e9;
    state.counters["best_ns_per_line"] = on_best / n * 1e9;
    state.counters["off_best_ns_per_line"] = off_best / n * 1e9;
    state.counters["ratio_to_list_off"] = on_best / off_best;
    state.counters["stored_pages"] = on.enter().d.dl.stored_pages;
    state.SetItemsProcessed(int64_t(passes) * int64_t(ls.size()));
}

// From 1,000 lines up to a full store (8192 pages of 101 lines).
void sizes(benchmark::internal::Benchmark* b) {
    for (int64_t n : {1000, 10000, 100000, 827392}) b->Arg(n);
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}

BENCHMARK_CAPTURE(BM_LineEntry, xms_whole_store, StoreKind::xms_whole)->Apply(sizes);
BENCHMARK_CAPTURE(BM_LineEntry, xms_default_size, StoreKind::xms_default)->Apply(sizes);
BENCHMARK_CAPTURE(BM_LineEntry, swap_file_only, StoreKind::swap_file)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
