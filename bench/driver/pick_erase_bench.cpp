// Find first (API code 12) and erase matching over a full store (827,392 lines, 8192 pages) on the
// simulated ARTIST-10, with every slot in XMS and from the swap file alone, each against one full
// regeneration of the same store in the same run:
//   find_ms, erase_ms, regen_ms    host time of one find first, one erase (a line drawn again in erase mode
//                                  whose twin lies in a stored page) and one regeneration at zoom all;
//   find_to_regen, erase_to_regen  the ratios;
//   find_reads, erase_reads        store reads (file reads and XMS moves) of one find and one erase;
//   find_meeting, erase_meeting    the stored pages whose directory entries meet the pick window, or the
//                                  probe: a search reads only those (and directory pages when it needs them).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/driver/spread_lines.h"
#include "driver/core/display_list_records.h"
#include "driver/display_list/display_list_later.h"
#include "driver/display_list/display_list_recorders.h"
#include "driver/display_list/display_list_store.h"
#include "driver/display_list/grid_mask.h"
#include "driver/display_list/pick_find.h"
#include "driver/resident/driver_image.h"
#include "host/standard_pc.h"
#include "pc/hw/acrtc_board.h"
#include "pc/xms/xms.h"
#include "programs/drivers.h"
#include "support/slot_read_counter.h"

namespace {

enum class Store { xms_whole, swap_file };
constexpr size_t kFullStore = 827392;
constexpr uint16_t kClass = 1;  // a class the default pick class mask takes

struct StoreBench {
    explicit StoreBench(Store store)
        : board(pc::attach_acrtc_board(session.machine(), *pc::find_acrtc_board_row("artist10"), {})) {
        pc::Machine& m = session.machine();
        if (store == Store::xms_whole) {
            pc::XmsConfig c;
            c.total_kb = 20000;
            pc::Xms::install(m, c);
        }
        reads = std::make_unique<support::SlotReadCounter>(m);
        session.activate();
        if (store == Store::xms_whole) session.set(249, 1028);  // every slot in XMS
        session.call(2);
        session.call(3);
        session.set(221, 4);
        session.set(222, 7);
        session.set(6, kClass);
    }
    gd::Gd enter() {
        pc::Regs r = session.quarn().fresh_regs();
        r.cs = session.machine().vector(0x79).seg;
        return gd::enter_driver(session.machine(), r, programs::kGddart10);
    }
    host::DriverSession session;
    pc::AcrtcBoard& board;
    std::unique_ptr<support::SlotReadCounter> reads;
};

template <class F>
double seconds(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Stored pages whose directory entries meet a grid mask (and, for a probe, share its kind).
uint16_t pages_meeting(gd::Gd& g, gd::GridMask mask, uint8_t kind) {
    uint16_t n = 0;
    for (uint16_t p = 0; p < g.d.dl.stored_pages; ++p) {
        const gd::DlDirectoryEntry* e = gd::dl_directory_entry(g, p);
        if (e && gd::masks_meet(e->grid, mask) && (kind == 0 || (e->kinds & kind) != 0)) ++n;
    }
    return n;
}

void BM_FindAndErase(benchmark::State& state, Store store) {
    StoreBench b(store);
    gd::Gd g = b.enter();
    const std::vector<benchlines::Line> lines = benchlines::drawing_lines(kFullStore);
    for (const benchlines::Line& l : lines) gd::dl_record_line(g, l.x1, l.y1, l.x2, l.y2, 0);

    // The pick window: a small square near the plane's middle, in list coordinates.
    g.d.p.pick_x1 = 14500;
    g.d.p.pick_y1 = 10500;
    g.d.p.pick_x2 = 14600;
    g.d.p.pick_y2 = 10600;
    const uint16_t find_meeting = pages_meeting(g, gd::rect_cell_mask(g, 14500, 10500, 14600, 10600), 0);

    double find = 0, erase = 0, regen = 0;
    uint64_t passes = 0, find_reads = 0, erase_reads = 0, erase_meeting = 0;
    size_t next_erase = lines.size() / 3;  // lines of the stored pages, one erased per pass
    for (auto _ : state) {
        pc::Regs r = b.session.quarn().fresh_regs();
        g.d.dl.loaded_page = gd::kDlNoPage;
        b.reads->reset();
        find += seconds([&] { gd::gd_find_first(g, r); });
        find_reads += b.reads->reads();

        const benchlines::Line l = lines[next_erase++];
        // The line as its record holds it (ends exchanged unless y1 < y2), for the probe's grid mask.
        const bool swap = !(l.y1 < l.y2);
        const int16_t x1 = swap ? l.x2 : l.x1, y1 = swap ? l.y2 : l.y1, x2 = swap ? l.x1 : l.x2, y2 = swap ? l.y1 : l.y2;
        state.PauseTiming();
        erase_meeting += pages_meeting(g, gd::rect_cell_mask(g, x1, y1, x2, y2), gd::kDlLine);
        g.d.dl.loaded_page = gd::kDlNoPage;
        g.d.dl.loaded_modified = 0;
        b.reads->reset();
        state.ResumeTiming();
        g.d.win.write_mode = 1;
        erase += seconds([&] { gd::dl_record_line(g, x1, y1, x2, y2, 0); });
        g.d.win.write_mode = 4;
        erase_reads += b.reads->reads();

        state.PauseTiming();
        g.d.dl.loaded_page = gd::kDlNoPage;
        g.d.dl.loaded_modified = 0;
        regen += seconds([&] { gd::dl_regenerate(g); });
        state.ResumeTiming();
        ++passes;
    }
    const double n = double(passes);
    state.counters["find_ms"] = find / n * 1e3;
    state.counters["erase_ms"] = erase / n * 1e3;
    state.counters["regen_ms"] = regen / n * 1e3;
    state.counters["find_to_regen"] = find / regen;
    state.counters["erase_to_regen"] = erase / regen;
    state.counters["find_reads"] = double(find_reads) / n;
    state.counters["find_meeting"] = find_meeting;
    state.counters["erase_reads"] = double(erase_reads) / n;
    state.counters["erase_meeting"] = double(erase_meeting) / n;
    state.counters["stored_pages"] = g.d.dl.stored_pages;
}

BENCHMARK_CAPTURE(BM_FindAndErase, xms_whole, Store::xms_whole)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_FindAndErase, swap_file, Store::swap_file)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
