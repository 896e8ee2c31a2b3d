#pragma once
#include <stdexcept>

#include "pc/core/machine.h"

namespace support {

// Counts what the driver reads from its store the way a resident spy on a PC would: int 21h file reads
// (AH = 3Fh) and XMS moves into conventional memory (function 0Bh with destination handle 0), each passed
// on unchanged. Install it before graphics start, so that the driver finds the XMS entry through it.
class SlotReadCounter {
public:
    explicit SlotReadCounter(pc::Machine& m) : m_(m), owner_(m.new_owner("slot read counter")) {
        if (m.has_routine(kInt21) || m.has_routine(kXmsEntry)) throw std::logic_error("counter addresses in use");
        dos_ = m.vector(0x21);
        multiplex_ = m.vector(0x2F);
        m.bind(kInt21, owner_, [this](pc::Regs& r) {
            if (r.ah() == 0x3F) ++file_reads;
            pass_on(0x21, dos_, r);
        });
        m.bind(kInt2F, owner_, [this](pc::Regs& r) {
            const bool entry_asked = r.ax == 0x4310;
            pass_on(0x2F, multiplex_, r);
            if (!entry_asked) return;
            xms_ = pc::FarPtr{r.es, r.bx};
            r.es = kXmsEntry.seg;
            r.bx = kXmsEntry.off;
        });
        m.bind(kXmsEntry, owner_, [this](pc::Regs& r) {
            const bool read = r.ah() == 0x0B && m_.mem().read16(pc::FarPtr{r.ds, uint16_t(r.si + 10)}) == 0;
            if (read) ++xms_reads;
            m_.far_call(xms_, r);
        });
        m.set_vector(0x21, kInt21);
        m.set_vector(0x2F, kInt2F);
    }
    SlotReadCounter(const SlotReadCounter&) = delete;
    SlotReadCounter& operator=(const SlotReadCounter&) = delete;

    int reads() const { return file_reads + xms_reads; }
    void reset() { file_reads = xms_reads = 0; }

    int file_reads = 0;
    int xms_reads = 0;

private:
    static constexpr pc::FarPtr kInt21{0xF000, 0xC000};
    static constexpr pc::FarPtr kInt2F{0xF000, 0xC010};
    static constexpr pc::FarPtr kXmsEntry{0xF000, 0xC020};

    // The handler that was there before, run as the interrupt would run it.
    void pass_on(uint8_t n, pc::FarPtr previous, pc::Regs& r) {
        m_.set_vector(n, previous);
        m_.interrupt(n, r);
        m_.set_vector(n, n == 0x21 ? kInt21 : kInt2F);
    }

    pc::Machine& m_;
    pc::OwnerId owner_;
    pc::FarPtr dos_{}, multiplex_{}, xms_{};
};

}  // namespace support
