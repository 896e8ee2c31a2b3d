#pragma once
#include <vector>

#include "driver/core/gd.h"
#include "driver/core/variant.h"
#include "driver/resident/code_segment.h"
#include "driver/resident/driver_image.h"
#include "host/standard_pc.h"
#include "programs/drivers.h"

namespace gdtest {

// A driver started from the DOS prompt of the standard PC, with Quarn beside it: calls go through the real
// far entry. With a variant row of the test's own, its program file is made on drive C: first.
struct DriverUnderTest : host::DriverSession {
    DriverUnderTest() : DriverSession("GDDART10") {}
    explicit DriverUnderTest(const gd::DriverVariant& v)
        : DriverSession(gd::driver_program_definition(v), v.identity) {}
    // gddart10 started with these environment variables set at the DOS prompt first.
    explicit DriverUnderTest(const pc::Environment& env) : DriverSession(env) {}

    pc::Machine& m = machine();
    host::QuarnHost& quarn = DriverSession::quarn();
    pc::SpeakerTimer& timer = pc().timer();
    uint16_t ds = data_segment();
    uint16_t cs = machine().vector(0x79).seg;

    // The driver entered as a call from Quarn enters it, for tests of its inner routines.
    gd::Gd enter(const gd::DriverVariant& v = programs::kGddart10) {
        pc::Regs r = quarn.fresh_regs();
        r.cs = cs;
        return gd::enter_driver(m, r, v);
    }

    // Quarn's registers with BX, CX, DX, SI, DI, ES from the values in that order (signed values as their
    // 16-bit words; missing ones 0), and an API code called with them.
    pc::Regs regs_of(const std::vector<int>& args) {
        pc::Regs r = quarn.fresh_regs();
        uint16_t* words[] = {&r.bx, &r.cx, &r.dx, &r.si, &r.di, &r.es};
        for (size_t i = 0; i < 6; ++i) *words[i] = i < args.size() ? uint16_t(args[i]) : 0;
        return r;
    }
    pc::Regs call_args(uint16_t code, const std::vector<int>& args) { return call(code, regs_of(args)); }

    // The driver's data, for checks of state that no call shows.
    gd::DriverData& data() { return gd::driver_data_at(m, ds); }

    // The tones long enough to hear: switching the gate on with a square wave still loaded sounds the old
    // count for the few microseconds until the new mode word arrives.
    std::vector<pc::Tone> audible_tones() const {
        std::vector<pc::Tone> out;
        for (const auto& t : timer.tones())
            if (!t.end_ns || *t.end_ns - t.start_ns >= 50000) out.push_back(t);
        return out;
    }
};

}  // namespace gdtest
