#include "driver/tsr.h"

#include <cstring>

#include "driver/code_segment.h"
#include "driver/handlers.h"
#include "driver/routine_table.h"

namespace gd {

namespace {
constexpr uint16_t kDeinstallRequest = 1001;
constexpr uint16_t kSignatureSR = 0x5253;  // 'S', 'R'

void print(pc::Machine& m, pc::Regs base, uint16_t ds, uint16_t offset) {
    base.ax = 0x0900;
    base.ds = ds;
    base.dx = offset;
    m.interrupt(0x21, base);
}

void free_block(pc::Machine& m, pc::Regs base, uint16_t segment) {
    base.ax = 0x4900;
    base.es = segment;
    m.interrupt(0x21, base);
}

void set_int79(pc::Machine& m, pc::Regs base, pc::FarPtr handler) {
    base.ax = 0x2579;
    base.ds = handler.seg;
    base.dx = handler.off;
    m.interrupt(0x21, base);
}

// A resident copy of the family: "SR" behind the handler's jump and the "GD_?_LIB" marker in front.
bool is_resident_copy(pc::Memory& mem, pc::FarPtr h) {
    if (mem.read16(h + 2) != kSignatureSR) return false;
    char marker[8];
    for (int i = 0; i < 8; ++i) marker[i] = char(mem.read8(h + uint16_t(resident_sig::kMarker + i)));
    return std::memcmp(marker, "GD_", 3) == 0 && std::memcmp(marker + 4, "_LIB", 4) == 0;
}

void remove_resident_copy(pc::Machine& m, const pc::Regs& start, pc::FarPtr h, uint16_t ds) {
    pc::Memory& mem = m.mem();
    char kind = char(mem.read8(h + uint16_t(resident_sig::kKind)));
    uint16_t psp = h.seg;
    if (kind != 'C') {
        pc::Regs req = start;
        req.ax = kDeinstallRequest;
        m.interrupt(0x79, req);
        psp = mem.read16(h + uint16_t(resident_sig::kPsp));
    }
    pc::FarPtr old{mem.read16(h + uint16_t(resident_sig::kOldSeg)), mem.read16(h + uint16_t(resident_sig::kOldOff))};
    set_int79(m, start, old);
    free_block(m, start, mem.read16(pc::FarPtr{psp, 0x2C}));  // environment
    free_block(m, start, psp);
    print(m, start, ds, GD_FIELD(deinstalled_msg));
    pc::Regs exit = start;
    exit.ax = 0x4C01;
    m.interrupt(0x21, exit);
}

}  // namespace

void bind_driver_routines(pc::Machine& m, uint16_t cs, const DriverVariant& v, pc::OwnerId owner) {
    m.bind(pc::FarPtr{cs, code::kFarEntry}, owner, [&m, &v](pc::Regs& r) {
        Gd g = enter_driver(m, r.cs, v);
        gd_far_entry(g, r);
    });
    m.bind(pc::FarPtr{cs, code::kInt79Handler}, owner, [&m, &v](pc::Regs& r) {
        Gd g = enter_driver(m, r.cs, v);
        tsr_int79_handler(g, r);
    });
}

void tsr_startup(pc::Machine& m, pc::Regs& r, const DriverVariant& v, pc::OwnerId owner) {
    pc::Memory& mem = m.mem();
    const uint16_t cs = r.cs;
    const uint16_t ds = uint16_t(cs + code::kSize / 16);
    const uint16_t psp = r.es;
    mem.write16(pc::FarPtr{cs, code::kSigDataSeg}, ds);
    mem.write16(pc::FarPtr{cs, code::kSigPsp}, psp);
    bind_driver_routines(m, cs, v, owner);
    Gd g = enter_driver(m, cs, v);

    // Everything from the PSP to the top of the initial stack stays resident.
    g.d.resident_paragraphs = uint16_t((r.ss - psp) + (r.sp >> 4) + 1);
    print(m, r, ds, GD_FIELD(banner));

    pc::Regs q = r;
    q.ax = 0x3579;
    m.interrupt(0x21, q);
    pc::FarPtr found{q.es, q.bx};
    if (is_resident_copy(mem, found)) return remove_resident_copy(m, r, found, ds);

    mem.write16(pc::FarPtr{cs, code::kSigOldOff}, found.off);
    mem.write16(pc::FarPtr{cs, code::kSigOldSeg}, found.seg);
    v.backend->board_install_hook(g);
    set_int79(m, r, pc::FarPtr{cs, code::kInt79Handler});
    print(m, r, ds, GD_FIELD(installed_msg));
    pc::Regs tsr = r;
    tsr.ax = 0x3102;
    tsr.dx = g.d.resident_paragraphs;
    m.interrupt(0x21, tsr);
}

void tsr_int79_handler(Gd& g, pc::Regs& r) {
    if (r.ax == kDeinstallRequest) {
        pc::Regs saved = r;
        // A copy still active is closed first, so that no vector points into memory about to be freed
        // and no XMS block or swap file stays behind.
        if (g.d.active == 1) {
            pc::Regs close = r;
            close.ax = close.bp = 2;
            close.ds = g.ds;
            call_routine(g, routine_number(RoutineId::gd_close), close);
        }
        g.v.backend->board_deinstall_hook(g);
        r = saved;
    }
    r.ax = 0xA502;
    r.bx = code::kFarEntry;
    r.cx = g.cs;
    r.dx = g.d.interface_number;  // DH = 0
}

}  // namespace gd
