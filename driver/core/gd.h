#pragma once
#include <cstdint>

#include "driver/core/driver_data.h"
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
    uint16_t ss, sp;  // the stack the driver was entered on, where its own DOS and XMS calls push
    DriverData& d;
    const DriverVariant& v;

    pc::Memory& mem() { return m.mem(); }
    pc::FarPtr data_ptr(uint16_t offset) const { return pc::FarPtr{ds, offset}; }
    uint16_t data_word(uint16_t offset) const { return m.mem().read16(data_ptr(offset)); }
    void set_data_word(uint16_t offset, uint16_t v) { m.mem().write16(data_ptr(offset), v); }

    // The back-end's block behind the shared data, seen as the back-end's own record.
    template <class T>
    T& backend_data() {
        return *reinterpret_cast<T*>(m.mem().host_view(pc::linear(ds, kBackEndBlock), sizeof(T)));
    }
    template <class T>
    const T& backend_data() const {
        return *reinterpret_cast<const T*>(m.mem().host_view(pc::linear(ds, kBackEndBlock), sizeof(T)));
    }

    // Registers of a call the driver makes itself (DOS, BIOS, XMS): AX as given, its own code and data
    // segments, the stack it was entered on.
    pc::Regs call_regs(uint16_t ax) const {
        pc::Regs r{};
        r.cs = cs;
        r.ds = ds;
        r.es = ds;
        r.ss = ss;
        r.sp = sp;
        r.ax = ax;
        return r;
    }

    // Ports as the driver's code reaches them; DOS and XMS go through driver/clients/dos_client.h and xms_client.h.
    uint8_t in(uint16_t port) { return m.ports().in8(port); }
    void out(uint16_t port, uint8_t value) { m.ports().out8(port, value); }
    uint16_t in16(uint16_t port) { return m.ports().in16(port); }
    void out16(uint16_t port, uint16_t value) { m.ports().out16(port, value); }
};

// The driver's data at segment ds, viewed in place.
DriverData& driver_data_at(pc::Machine& m, uint16_t ds);
// The context of a call into the driver's code segment r.cs (data segment from the resident signature) on
// the stack r.ss:r.sp.
Gd enter_driver(pc::Machine& m, const pc::Regs& r, const DriverVariant& v);

}  // namespace gd
