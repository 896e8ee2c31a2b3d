#pragma once
#include <cstdint>

#include "driver/driver_data.h"
#include "pc/core/machine.h"

namespace gd {

struct DriverVariant;

// One entry into the driver: the machine, the driver's code and data segments and its data seen in
// place. Built afresh at every far call and interrupt from the data-segment word of the resident
// signature, so that nothing but code lives outside simulated memory.
struct Gd {
    pc::Machine& m;
    uint16_t cs;
    uint16_t ds;
    DriverData& d;
    const DriverVariant& v;

    pc::Memory& mem() { return m.mem(); }
    pc::FarPtr data_ptr(uint16_t offset) const { return pc::FarPtr{ds, offset}; }
    uint16_t data_word(uint16_t offset) const { return m.mem().read16(data_ptr(offset)); }
    void set_data_word(uint16_t offset, uint16_t v) { m.mem().write16(data_ptr(offset), v); }

    // Ports and DOS as the driver's code reaches them.
    uint8_t in(uint16_t port) { return m.ports().in8(port); }
    void out(uint16_t port, uint8_t value) { m.ports().out8(port, value); }
    void int21(pc::Regs& r) { m.interrupt(0x21, r); }
};

// The driver's data at segment ds, viewed in place.
DriverData& driver_data_at(pc::Machine& m, uint16_t ds);
// The context of a call into the code segment cs (data segment from the resident signature).
Gd enter_driver(pc::Machine& m, uint16_t cs, const DriverVariant& v);

}  // namespace gd
