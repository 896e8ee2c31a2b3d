// Calls of the far entry with any registers and escape blocks, on an installed gddart10: no crash, no write
// outside simulated memory, no hang. The first byte chooses the driver's state: inactive, active, or active
// with graphics started on the simulated ARTIST-10 and drawing unlocked (API codes 0, 2, 3), so that the
// drawing and display-list codes are fuzzed as well as the gate. Each state is set up once and saved; every
// input starts from the saved machine, restored whole, as it would from a PC started for it.
#include "fuzz/targets/far_entry_target.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz/targets/fuzz_targets.h"
#include "host/standard_pc.h"
#include "pc/core/errors.h"
#include "pc/hw/acrtc_board.h"

namespace fuzz {

namespace {
// Up to 16 calls, each code, BX, CX, DX, DI and an escape block of six words at ES:SI.
void run_calls(host::DriverSession& d, const uint8_t* data, size_t size, std::vector<pc::Regs>& results) {
    for (int call = 0; call < 16 && size >= 12; ++call) {
        pc::Regs r = d.quarn().fresh_regs();
        const uint16_t code = take16(data, size);
        r.bx = take16(data, size);
        r.cx = take16(data, size);
        r.dx = take16(data, size);
        r.di = take16(data, size);
        std::vector<uint16_t> block(6);
        for (auto& w : block) w = take16(data, size);
        if (code == 39) r.bx &= 0x3F;              // long delays are correct, just slow
        if (code == 30 && r.bx == 1039) r.cx = 0;  // keep the trace off
        d.quarn().reset_buffers();
        pc::FarPtr p = d.quarn().place_words(block);
        r.es = p.seg;
        r.si = p.off;
        if (code == 71) {  // the callback Quarn registers is its own routine, never a random address
            r.es = d.quarn().callback_address().seg;
            r.si = d.quarn().callback_address().off;
        }
        results.push_back(d.call(code, r));
    }
}

// gddart10 installed, in the state an input's first byte chooses.
std::unique_ptr<host::DriverSession> start_driver(uint8_t state) {
    auto d = std::make_unique<host::DriverSession>("GDDART10");
    if (state == 2) pc::attach_acrtc_board(d->machine(), *pc::find_acrtc_board_row("artist10"), {});
    if (state >= 1) d->activate();
    if (state == 2) {
        d->call(2);
        d->call(3);
    }
    // The trace's sweep only makes every refused call slow. API code 105 sets the parameter in every state
    // (the inactive driver refuses code 30), so that an input that activates the driver finds it off too.
    d->call_bx_cx(105, 1039, 0);
    // The driver's own pointer loops (autopan, the menu button's release wait) end at once without a
    // pointer, where Quarn's pointer at rest would keep them waiting.
    d->quarn().callback().set_pointer_present(false);
    return d;
}

// Each state's machine, set up at its first input and saved.
struct SavedState {
    std::unique_ptr<host::DriverSession> session;
    std::shared_ptr<const pc::Machine::Snapshot> snapshot;
};
host::DriverSession& restored(uint8_t state) {
    static std::array<SavedState, 3> saved;
    SavedState& s = saved[state];
    if (!s.session) {
        s.session = start_driver(state);
        s.snapshot = s.session->machine().save();
    } else {
        s.session->machine().restore(*s.snapshot);
    }
    return *s.session;
}

}  // namespace

uint64_t shown_screen_hash(pc::Machine& m) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the colour indices of every board's monitor
    if (auto* boards = m.get<pc::AcrtcBoards>())
        for (const pc::AcrtcBoard* b : boards->all())
            if (auto indices = b->shown_indices())
                for (uint16_t v : *indices) h = (h ^ v) * 1099511628211ull;
    return h;
}

FarEntryOutcome far_entry_run(const uint8_t* data, size_t size, FarEntryStart start, bool with_screen) {
    FarEntryOutcome out;
    if (size == 0) return out;
    const uint8_t state = data[0] % 3;
    ++data;
    --size;
    std::unique_ptr<host::DriverSession> fresh;
    if (start == FarEntryStart::fresh_pc) fresh = start_driver(state);
    host::DriverSession& d = fresh ? *fresh : restored(state);
    try {
        run_calls(d, data, size, out.results);
    } catch (const pc::WaitCannotEnd&) {
        // Parameter words can point the driver's waits at a port that never answers or pause the chip: it
        // then waits for ever, as on the real board, and the machine ends the wait. That is no finding.
        out.ended = FarEntryOutcome::Ended::wait_cannot_end;
    } catch (const pc::PollBudgetExceeded&) {
        out.ended = FarEntryOutcome::Ended::wait_budget;
    }
    out.clock_ns = d.machine().now_ns();
    if (with_screen) out.screen_hash = shown_screen_hash(d.machine());
    return out;
}

int far_entry_input(const uint8_t* data, size_t size) {
    far_entry_run(data, size, FarEntryStart::snapshot, false);
    return 0;
}

}  // namespace fuzz
