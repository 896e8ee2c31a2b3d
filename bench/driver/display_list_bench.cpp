// Recording lines into the display list as the line entry does it (API code 15's body: ordered, recorded,
// copied into the bird's-eye window, drawn on the simulated ARTIST-10 after graphics start), with the store
// in a large XMS block, in the default block (the rest in the swap file) and in the swap file alone. The
// list-on / list-off ratio is reported twice, each pass the best of 5 in the same run (the thread's processor
// time):
//   ratio_recording  the entry with the bird's-eye copy switched off here, against list off (parameter 242
//                    = 0, which records nothing and copies nothing; the lines then come in the window pixels
//                    the list's view gives them, so both draw the same): what recording costs (target 1.2);
//   ratio_whole      the whole entry against list off plus the copy (the copy is the driver's own cost: the
//                    bird's-eye box is drawn as the primitive is recorded), target 1.2;
//   *_ns_per_line    host time per line of list off, recording without the copy, the whole entry, the copy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "bench/driver/spread_lines.h"
#include "bench/thread_time.h"

#include "driver/core/gd.h"
#include "driver/display_list/display_list_lifecycle.h"
#include "driver/display_list/display_list_recorders.h"
#include "driver/drawing/draw_stages.h"
#include "driver/drawing/view_transform.h"
#include "driver/primitives/primitive_entries.h"
#include "host/standard_pc.h"
#include "pc/hw/acrtc_board.h"
#include "pc/xms/xms.h"
#include "programs/drivers.h"

namespace {

enum class StoreKind { xms_whole, xms_default, swap_file };

// The driver of a session after graphics start on an ARTIST-10, entered for calls of its routines.
struct ListBench {
    explicit ListBench(StoreKind kind)
        : session("GDDART10", [kind](pc::Machine& m) {
              pc::attach_acrtc_board(m, *pc::find_acrtc_board_row("artist10"), {});
              if (kind != StoreKind::swap_file) {
                  pc::XmsConfig c;
                  c.total_kb = 20000;
                  pc::Xms::install(m, c);
              }
          }) {
        session.activate();
        if (kind == StoreKind::xms_whole) session.set(249, 1028);  // every slot in XMS
        session.call(2);
        session.call(3);
        session.set(221, 4);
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

enum class Pass { list_off, recording, whole_entry };

// One line as the entry's body handles it; `recording` leaves out the bird's-eye copy.
void line_body(gd::Gd& g, Line l, Pass pass) {
    if (pass != Pass::recording) return gd::gd_line_record(g, l.x1, l.y1, l.x2, l.y2, 0);
    if (l.y1 >= l.y2) {  // the entry's order: y1 < y2
        std::swap(l.x1, l.x2);
        std::swap(l.y1, l.y2);
    }
    gd::dl_record_line(g, l.x1, l.y1, l.x2, l.y2, 0);
    gd::gd_line_draw(g, l.x1, l.y1, l.x2, l.y2, 0);
}

// The lines in the window pixels the list's view puts them at: what Quarn sends with the list off, so
// that list off draws the same pixels as list on.
std::vector<Line> in_window(const gd::Gd& g, const std::vector<Line>& ls) {
    std::vector<Line> out;
    for (const Line& l : ls) {
        gd::ClipPoint a{l.x1, l.y1}, b{l.x2, l.y2};
        gd::list_to_screen_2(g, a, b);
        out.push_back({int16_t(a.x), int16_t(a.y), int16_t(b.x), int16_t(b.y)});
    }
    return out;
}

// Seconds for one pass over the lines from an empty list.
double pass_seconds(ListBench& b, gd::Gd& g, const std::vector<Line>& ls, Pass pass) {
    g.d.p.list_on = pass == Pass::list_off ? 0 : 1;
    gd::dl_store_reset(g);
    b.session.machine().reset_poll_budget();
    const double t0 = benchtime::thread_seconds();
    for (const Line& l : ls) line_body(g, l, pass);
    const double s = benchtime::thread_seconds() - t0;
    g.d.p.list_on = 1;
    return s;
}

void BM_Record(benchmark::State& state, StoreKind kind) {
    const std::vector<Line> ls = lines(size_t(state.range(0)));
    ListBench b(kind);
    gd::Gd g = b.enter();
    const std::vector<Line> window_lines = in_window(g, ls);
    double off = 1e30, recording = 1e30, whole = 1e30;
    for (auto _ : state) {
        // The three passes in turn, five times, so that a change of the host's speed meets all of them.
        for (int i = 0; i < 5; ++i) {
            off = std::min(off, pass_seconds(b, g, window_lines, Pass::list_off));
            recording = std::min(recording, pass_seconds(b, g, ls, Pass::recording));
            whole = std::min(whole, pass_seconds(b, g, ls, Pass::whole_entry));
        }
    }
    const double n = double(ls.size());
    const double copy = std::max(0.0, whole - recording);
    state.counters["off_ns_per_line"] = off / n * 1e9;
    state.counters["recording_ns_per_line"] = recording / n * 1e9;
    state.counters["whole_ns_per_line"] = whole / n * 1e9;
    state.counters["copy_ns_per_line"] = copy / n * 1e9;
    state.counters["ratio_recording"] = recording / off;
    state.counters["ratio_whole"] = whole / (off + copy);
    state.counters["stored_pages"] = g.d.dl.stored_pages;
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int64_t n : {1000, 10000, 100000}) b->Arg(n);
    b->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Record, xms_whole_store, StoreKind::xms_whole)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Record, xms_default_size, StoreKind::xms_default)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Record, swap_file_only, StoreKind::swap_file)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
