// gddtiga's batched replay against the same replay with every record sent on its own, in the same run: the
// US states map drawn on a simulated TIGA board, then the window drawn again from the list (escape 4).
// Reports:
//   us_per_regen     host time of one regeneration;
//   calls            calls through the communication driver in one regeneration;
//   board_ms         virtual time of one regeneration (each call through the host interface costs the board);
//   x_unbatched      (batched only) the unbatched regeneration's host time over the batched one's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "boards/tiga/tiga_backend.h"
#include "driver/core/display_list_records.h"
#include "driver/core/variant.h"
#include "driver/display_list/replay.h"
#include "driver/drawing/draw_stages.h"
#include "driver/display_list/display_list_later.h"
#include "driver/resident/driver_image.h"
#include "host/standard_pc.h"
#include "pc/hw/tiga/tiga_board.h"
#include "programs/drivers.h"
#include "support/script_calls.h"

namespace {

// The baseline: every record drawn on its own through its primitive's draw stage, as a replay without
// batches would send it.
void replay_singly(gd::Gd& g, uint8_t kind, pc::FarPtr at) {
    if (!gd::dl_known_kind(kind)) return;
    const gd::DlRecord r = gd::dl_read_record(g, at);
    g.d.win.write_mode = uint16_t(r.attribute & 0x0F);
    g.d.win.colour = r.colour;
    const int16_t* c = r.coords;
    switch (kind) {
    case gd::kDlLine: return gd::gd_line_draw(g, c[0], c[1], c[2], c[3], uint16_t(r.attribute >> 4));
    case gd::kDlBox: return gd::gd_box_draw(g, c[0], c[1], c[2], c[3], uint16_t(r.attribute >> 4));
    case gd::kDlTriangle: return gd::gd_triangle_draw(g, c[0], c[1], c[2], c[3], c[4], c[5]);
    case gd::kDlDot: return gd::gd_dot_draw(g, c[0], c[1]);
    case gd::kDlCircle: return gd::gd_circle_draw(g, c[0], c[1], c[2], gd::dl_circle_style(r));
    case gd::kDlMarker: return gd::gd_marker_draw(g, c[0], c[1], c[2], c[3]);
    default: return;
    }
}
void nothing(gd::Gd&) {}
const gd::BackEndReplay kSingly{replay_singly, nothing, nothing};

// gddtiga under a name of its own with the replay sending every record on its own.
struct UnbatchedTiga {
    UnbatchedTiga() : backend(gd::kTigaBackEnd), row(programs::kGddtiga) {
        backend.replay = &kSingly;
        row.identity = "GDDTIGAU";
        row.file_name = "GDDTIGAU.EXE";
        row.backend = &backend;
    }
    gd::BackEnd backend;
    gd::DriverVariant row;
};

struct Map {
    explicit Map(const gd::DriverVariant* own) {
        board = &pc::attach_tiga_board(pc.machine(), {});
        pc.run("TIGACD");
        if (own) pc.add_program(gd::driver_program_definition(*own));
        pc.run(own ? own->identity : "GDDTIGA");
        quarn = pc.start_quarn();
        for (uint16_t code : {0, 2, 3, 5}) call(code, quarn->fresh_regs());
        for (const support::ScriptCall& c : support::script_calls(std::string(GD_EXAMPLES_DIR) + "/us-states.pcs"))
            call(c.code, c.onto(quarn->fresh_regs()));
    }
    void call(uint16_t code, pc::Regs r) {
        r.ax = code;
        quarn->call(r);
    }
    void regenerate() {
        const pc::FarPtr block = quarn->place_words({4});
        pc::Regs r = quarn->fresh_regs();
        r.es = block.seg;
        r.si = block.off;
        call(80, r);
        quarn->reset_buffers();
    }
    host::StandardPc pc;
    pc::TigaBoard* board = nullptr;
    std::unique_ptr<host::QuarnHost> quarn;
};

double seconds_per_regen(Map& m, int rounds, uint64_t* calls, uint64_t* board_ns) {
    m.board->clear_log();
    const uint64_t t0 = m.pc.machine().now_ns();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) m.regenerate();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
    *calls = m.board->call_count() / uint64_t(rounds);
    *board_ns = (m.pc.machine().now_ns() - t0) / uint64_t(rounds);
    return s;
}

void BM_TigaReplay(benchmark::State& state) {
    const bool batched = state.range(0) != 0;
    static UnbatchedTiga unbatched;
    Map m(batched ? nullptr : &unbatched.row);
    Map baseline(&unbatched.row);
    uint64_t calls = 0, board_ns = 0;
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        total += seconds_per_regen(m, 1, &calls, &board_ns);
        ++n;
    }
    uint64_t base_calls = 0, base_ns = 0;
    const double base = seconds_per_regen(baseline, 1, &base_calls, &base_ns);
    const double mine = total / double(n);
    state.counters["us_per_regen"] = mine * 1e6;
    state.counters["calls"] = double(calls);
    state.counters["board_ms"] = double(board_ns) / 1e6;
    if (batched) state.counters["x_unbatched"] = base / mine;
}
BENCHMARK(BM_TigaReplay)->ArgName("batched")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
