#pragma once
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "pc/bios/bios.h"
#include "pc/xms/xms.h"

namespace xms_test {

// A machine with the BIOS and an XMS driver, and a program that talks to the driver the way a DOS
// program does: through int 2Fh and the far entry.
struct XmsMachine {
    pc::Machine m;
    pc::Xms& xms;

    explicit XmsMachine(pc::XmsConfig config = {}) : xms(install(m, config)) {}

    static pc::Xms& install(pc::Machine& m, pc::XmsConfig config) {
        pc::Bios::install(m);
        return pc::Xms::install(m, config);
    }

    static constexpr uint16_t kBufferSeg = 0x2000;  // conventional memory of the program
    static constexpr pc::FarPtr kMoveBlockAt{0x3000, 0x0010};

    pc::Regs regs() const {
        pc::Regs r;
        r.ss = 0x0700;
        r.sp = 0x0400;
        r.cs = 0x1000;
        r.ip = 0x0100;
        return r;
    }
    pc::Regs int2f(uint16_t ax) {
        pc::Regs r = regs();
        r.ax = ax;
        m.interrupt(0x2F, r);
        return r;
    }
    pc::FarPtr entry() {
        pc::Regs r = int2f(0x4310);
        return {r.es, r.bx};
    }
    pc::Regs call(uint8_t function, uint16_t dx = 0) {
        pc::Regs r = regs();
        r.set_ah(function);
        r.dx = dx;
        m.far_call(entry(), r);
        return r;
    }
    uint16_t alloc(uint16_t kb) {
        pc::Regs r = call(0x09, kb);
        if (r.ax != 1) throw std::runtime_error("XMS allocation failed");
        return r.dx;
    }
    pc::Regs move(const pc::XmsMoveBlock& mb) {
        mb.write(m.mem(), kMoveBlockAt);
        return move_written();
    }
    // Function 0Bh with the move block already at kMoveBlockAt.
    pc::Regs move_written() {
        pc::Regs r = regs();
        r.set_ah(0x0B);
        r.ds = kMoveBlockAt.seg;
        r.si = kMoveBlockAt.off;
        m.far_call(entry(), r);
        return r;
    }
    static uint32_t far(uint16_t seg, uint16_t off) { return pc::FarPtr{seg, off}.as_dword(); }

    void fill_conventional(uint32_t lin, uint32_t n, uint8_t seed) {
        for (uint32_t i = 0; i < n; ++i) m.mem().write8(lin + i, uint8_t(seed + i * 7));
    }
    std::vector<uint8_t> conventional(uint32_t lin, uint32_t n) const {
        std::vector<uint8_t> out(n);
        m.mem().read_block(lin, out);
        return out;
    }
};

inline std::vector<uint8_t> pattern(uint32_t n, uint8_t seed) {
    std::vector<uint8_t> v(n);
    for (uint32_t i = 0; i < n; ++i) v[i] = uint8_t(seed + i * 7);
    return v;
}

}  // namespace xms_test
