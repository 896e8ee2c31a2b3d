#include "driver/resident/tsr.h"

#include <cstring>

#include "driver/clients/dos_client.h"
#include "driver/core/handlers.h"
#include "driver/core/routine_calls.h"
#include "driver/resident/code_segment.h"

namespace gd {

namespace {
constexpr uint16_t kDeinstallRequest = 1001;
constexpr uint16_t kSignatureSR = 0x5253;  // 'S', 'R'

// A resident copy of the family: "SR" behind the handler's jump and the "GD_?_LIB" marker in front.
bool is_resident_copy(pc::Memory& mem, pc::FarPtr h) {
    if (mem.read16(h + 2) != kSignatureSR) return false;
    char marker[8];
    for (int i = 0; i < 8; ++i) marker[i] = char(mem.read8(h + uint16_t(resident_sig::kMarker + i)));
    return std::memcmp(marker, "GD_", 3) == 0 && std::memcmp(marker + 4, "_LIB", 4) == 0;
}

[[noreturn]] void remove_resident_copy(Gd& g, const pc::Regs& start, pc::FarPtr h) {
    pc::Memory& mem = g.mem();
    char kind = char(mem.read8(h + uint16_t(resident_sig::kKind)));
    uint16_t psp = h.seg;
    if (kind != 'C') {
        pc::Regs req = start;
        req.ax = kDeinstallRequest;
        g.m.interrupt(0x79, req);
        psp = mem.read16(h + uint16_t(resident_sig::kPsp));
    }
    pc::FarPtr old{mem.read16(h + uint16_t(resident_sig::kOldSeg)), mem.read16(h + uint16_t(resident_sig::kOldOff))};
    dos::set_vector(g, 0x79, old);
    dos::free_memory(g, dos::environment_segment(g, psp));
    dos::free_memory(g, psp);
    dos::print(g, GD_FIELD(deinstalled_msg));
    dos::exit(g, 1);
}

}  // namespace

void bind_driver_routines(pc::Machine& m, uint16_t cs, const DriverVariant& v, pc::OwnerId owner) {
    for (const CodeEntry& e : code_entries(v)) {
        if (!e.routine) continue;
        m.bind(pc::FarPtr{cs, e.offset}, owner, [&m, &v, fn = e.routine](pc::Regs& r) {
            Gd g = enter_driver(m, r, v);
            fn(g, r);
        });
    }
}

uint16_t data_segment_of(uint16_t cs, const DriverVariant& v) { return uint16_t(cs + code_segment_size(v) / 16); }

void tsr_startup(pc::Machine& m, pc::Regs& r, const DriverVariant& v, pc::OwnerId owner) {
    pc::Memory& mem = m.mem();
    const uint16_t cs = r.cs;
    const uint16_t psp = r.es;
    mem.write16(pc::FarPtr{cs, code::kSigDataSeg}, data_segment_of(cs, v));
    mem.write16(pc::FarPtr{cs, code::kSigPsp}, psp);
    bind_driver_routines(m, cs, v, owner);
    Gd g = enter_driver(m, r, v);

    // Everything from the PSP to the top of the initial stack stays resident.
    g.d.resident_paragraphs = uint16_t((r.ss - psp) + (r.sp >> 4) + 1);
    dos::print(g, GD_FIELD(banner));

    pc::FarPtr found = dos::get_vector(g, 0x79);
    if (is_resident_copy(mem, found)) remove_resident_copy(g, r, found);

    mem.write16(pc::FarPtr{cs, code::kSigOldOff}, found.off);
    mem.write16(pc::FarPtr{cs, code::kSigOldSeg}, found.seg);
    v.backend->ops->board_install_hook(g);
    dos::set_vector(g, 0x79, pc::FarPtr{cs, code::kInt79Handler});
    dos::print(g, GD_FIELD(installed_msg));
    dos::stay_resident(g, 2, g.d.resident_paragraphs);
}

void tsr_int79_handler(Gd& g, pc::Regs& r) {
    if (r.ax == kDeinstallRequest) {
        pc::Regs saved = r;
        // A copy still active is closed first, so that no vector points into memory about to be freed
        // and no XMS block or swap file stays behind.
        if (g.d.active == 1) {
            pc::Regs close = r;
            call_function(g, 1, close);
        }
        backend_ops(g).board_deinstall_hook(g);
        r = saved;
    }
    r.ax = 0xA502;
    r.bx = code::kFarEntry;
    r.cx = g.cs;
    r.dx = g.d.interface_number;  // DH = 0
}

}  // namespace gd
