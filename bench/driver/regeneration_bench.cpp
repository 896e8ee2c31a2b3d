// Regeneration of N recorded lines on the simulated ARTIST-10, at zoom-all and zoomed in on a small part of
// the plane, with the store's pages in the open page alone (in memory), in an XMS block that holds the whole
// store, in the default XMS block with the rest in the swap file, and in the swap file alone. Each is
// reported against replaying the same records from a flat array through the same draw stage (the record
// tests, the line batch, the back-end's polyline and the board) in the same run, taken from the pages the
// regeneration reads (those whose directory entry passes the view), so that both replay the same pages:
//   ns_per_line       host time per line of the pages a regeneration (escape 4's dl_regenerate) reads;
//   flat_ns_per_line  the same records from a flat array;
//   ratio_to_flat     the two divided;
//   slot_reads        store reads (DOS file reads and XMS moves into memory) per regeneration;
//   pages_read / stored_pages, polyline_calls and segments per regeneration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/driver/spread_lines.h"
#include "driver/acrtc/acrtc_backend.h"
#include "driver/acrtc/acrtc_operations.h"
#include "driver/display_list/display_list_later.h"
#include "driver/display_list/display_list_lifecycle.h"
#include "driver/display_list/display_list_recorders.h"
#include "driver/display_list/display_list_store.h"
#include "driver/display_list/grid_mask.h"
#include "driver/display_list/replay.h"
#include "driver/resident/driver_image.h"
#include "host/standard_pc.h"
#include "pc/hw/acrtc_board.h"
#include "pc/xms/xms.h"
#include "programs/drivers.h"
#include "support/changed_driver.h"
#include "support/slot_read_counter.h"

namespace {

// The polyline calls of the HD63484 back-end, counted in the machine on their way to the real operation.
struct PolylineCount {
    uint64_t calls = 0, segments = 0;
};
void counting_polyline(gd::Gd& g, uint16_t count, uint16_t segments) {
    if (PolylineCount* c = g.m.get<PolylineCount>()) {
        ++c->calls;
        c->segments += count;
    }
    gd::kAcrtcOps.acrtc_polyline(g, count, segments);
}
const support::ChangedAcrtcDriver kCounting("GDDBENCH",
                                           [](gd::BackEndOps& o) { o.acrtc_polyline = counting_polyline; });

enum class Store { open_page, xms_whole, xms_default, swap_file };
enum class View { zoom_all, zoomed_in };

// gddart10 (its polyline counted) on an ARTIST-10 after graphics start, the store where the case puts it.
struct RegenBench {
    explicit RegenBench(Store store)
        : session(gd::driver_program_definition(kCounting.row()), kCounting.row().identity),
          board(pc::attach_acrtc_board(session.machine(), *pc::find_acrtc_board_row("artist10"), {})) {
        pc::Machine& m = session.machine();
        if (store == Store::xms_whole || store == Store::xms_default) {
            pc::XmsConfig c;
            c.total_kb = 20000;
            pc::Xms::install(m, c);
        }
        reads = std::make_unique<support::SlotReadCounter>(m);
        polylines = &m.install<PolylineCount>();
        session.activate();
        if (store == Store::xms_whole) session.set(249, 1028);  // every slot in XMS
        session.call(2);
        session.call(3);
        session.set(221, 4);
        session.set(222, 7);
    }
    gd::Gd enter() {
        pc::Regs r = session.quarn().fresh_regs();
        r.cs = session.machine().vector(0x79).seg;
        return gd::enter_driver(session.machine(), r, kCounting.row());
    }

    host::DriverSession session;
    pc::AcrtcBoard& board;
    std::unique_ptr<support::SlotReadCounter> reads;
    PolylineCount* polylines = nullptr;
};

// The records of the pages a regeneration of the view reads (the stored pages whose directory entry meets
// the view mask, then the open page), as a flat array: the baseline replays what the regeneration reads.
std::vector<gd::DlRecord> flat_records(gd::Gd& g) {
    std::vector<gd::DlRecord> out;
    auto take = [&](gd::DlPage& page) {
        gd::dl_walk_records(page, [&](gd::DlRecord& r, uint16_t) {
            out.push_back(r);
            return true;
        });
    };
    for (uint16_t p = 0; p < g.d.dl.stored_pages; ++p) {
        const gd::DlDirectoryEntry* e = gd::dl_directory_entry(g, p);
        if (e && gd::dl_page_visible(g, *e, g.d.dl.view_mask) && gd::dl_load_page(g, p)) take(gd::loaded_page(g));
    }
    take(gd::open_page(g));
    return out;
}

// The flat replay: the same record tests and draw stage, no pages.
void flat_replay(gd::Gd& g, const std::vector<gd::DlRecord>& records) {
    const gd::GridMask view = g.d.dl.view_mask;
    for (const gd::DlRecord& r : records)
        if (gd::dl_record_visible(g, r, view)) gd::line_batch_line(g, r);
    gd::line_batch_flush(g);
}

template <class F>
double seconds(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Regenerate(benchmark::State& state, Store store, View view) {
    const size_t n = store == Store::open_page ? 100 : size_t(state.range(0));
    RegenBench b(store);
    gd::Gd g = b.enter();
    for (const benchlines::Line& l : benchlines::drawing_lines(n)) gd::dl_record_line(g, l.x1, l.y1, l.x2, l.y2, 0);
    if (view == View::zoomed_in) {
        // Zoomed in four times from zoom-all (1/16 of the plane each way), near its middle.
        g.d.view.current_shift = 1;
        g.d.view.pan_x = int16_t(g.d.win.clip_x2 * 8);
        g.d.view.pan_y = int16_t(g.d.win.clip_y2 * 8);
        gd::view_cell_mask(g);
    }
    const std::vector<gd::DlRecord> records = flat_records(g);
    g.d.dl.loaded_page = gd::kDlNoPage;  // the first page is read like every other

    // Each pass starts without a loaded page, so every page it draws is read from its slot. The flat
    // replay runs beside it in every iteration, so that both see the same machine.
    double total = 0, flat = 0;
    uint64_t passes = 0;
    b.reads->reset();
    *b.polylines = PolylineCount{};
    for (auto _ : state) {
        g.d.dl.loaded_page = gd::kDlNoPage;
        total += seconds([&] { gd::dl_regenerate(g); });
        state.PauseTiming();
        const uint64_t calls = b.polylines->calls, segments = b.polylines->segments;
        flat += seconds([&] { flat_replay(g, records); });
        b.polylines->calls = calls;
        b.polylines->segments = segments;
        state.ResumeTiming();
        ++passes;
    }
    flat /= double(passes);
    const double per = total / double(passes);
    const double lines = double(std::max<size_t>(records.size(), 1));
    state.counters["ns_per_line"] = per / lines * 1e9;
    state.counters["flat_ns_per_line"] = flat / lines * 1e9;
    state.counters["ratio_to_flat"] = per / flat;
    state.counters["slot_reads"] = double(b.reads->reads()) / double(passes);
    state.counters["stored_pages"] = g.d.dl.stored_pages;
    state.counters["polyline_calls"] = double(b.polylines->calls) / double(passes);
    state.counters["segments"] = double(b.polylines->segments) / double(passes);
    state.SetItemsProcessed(int64_t(passes) * int64_t(records.size()));
}

// From 1,000 lines up to a full store (8192 pages of 101 lines).
void sizes(benchmark::internal::Benchmark* b) {
    for (int64_t n : {1000, 10000, 100000, 827392}) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}
void open_page(benchmark::internal::Benchmark* b) { b->Arg(100)->Unit(benchmark::kMicrosecond); }

BENCHMARK_CAPTURE(BM_Regenerate, open_page_zoom_all, Store::open_page, View::zoom_all)->Apply(open_page);
BENCHMARK_CAPTURE(BM_Regenerate, open_page_zoomed_in, Store::open_page, View::zoomed_in)->Apply(open_page);
BENCHMARK_CAPTURE(BM_Regenerate, xms_whole_zoom_all, Store::xms_whole, View::zoom_all)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Regenerate, xms_whole_zoomed_in, Store::xms_whole, View::zoomed_in)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Regenerate, xms_default_zoom_all, Store::xms_default, View::zoom_all)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Regenerate, xms_default_zoomed_in, Store::xms_default, View::zoomed_in)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Regenerate, swap_file_zoom_all, Store::swap_file, View::zoom_all)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Regenerate, swap_file_zoomed_in, Store::swap_file, View::zoomed_in)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
