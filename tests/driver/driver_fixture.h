#pragma once
#include <cstring>
#include <memory>
#include <vector>

#include "driver/acrtc/artist10.h"
#include "driver/code_segment.h"
#include "driver/driver_image.h"
#include "driver/gd.h"
#include "driver/tsr.h"
#include "host/quarn_host.h"
#include "pc/bios/bios.h"
#include "pc/timer/speaker_timer.h"

namespace gdtest {

// A gddart10 copy laid into memory as its loader would lay it, with its routines bound and int 79h
// pointing at it, and the Quarn stand-in beside it: calls go through the real far entry.
struct LaidDriver {
    static constexpr uint16_t kCodeSeg = 0x2000;
    static constexpr uint16_t kQuarnSeg = 0x6000;

    pc::Machine m;
    pc::SpeakerTimer& timer = pc::SpeakerTimer::install(m);
    pc::Bios& bios = pc::Bios::install(m);
    host::QuarnHost quarn{m, kQuarnSeg};
    uint16_t ds = uint16_t(kCodeSeg + gd::code::kSize / 16);

    explicit LaidDriver(const gd::DriverVariant& v = gd::kGddart10) {
        pc::ProgramImage img = gd::build_program_image(v);
        m.mem().write_block(pc::linear(kCodeSeg, 0), img.code);
        m.mem().write_block(pc::linear(ds, 0), img.data);
        m.mem().write16(pc::FarPtr{kCodeSeg, gd::code::kSigDataSeg}, ds);
        gd::bind_driver_routines(m, kCodeSeg, v, m.new_owner("driver"));
        m.set_vector(0x79, pc::FarPtr{kCodeSeg, gd::code::kInt79Handler});
        quarn.find_driver();
    }

    gd::DriverData& data() { return gd::driver_data_at(m, ds); }

    pc::Regs call(uint16_t code, pc::Regs r) {
        r.ax = code;
        return quarn.call(r);
    }
    pc::Regs call(uint16_t code) { return call(code, quarn.fresh_regs()); }
    pc::Regs call_bx_cx(uint16_t code, uint16_t bx, uint16_t cx = 0) {
        pc::Regs r = quarn.fresh_regs();
        r.bx = bx;
        r.cx = cx;
        return call(code, r);
    }
    uint16_t get(uint16_t id) { return call_bx_cx(27, id).ax; }
    pc::Regs set(uint16_t id, uint16_t value) { return call_bx_cx(30, id, value); }
    pc::Regs escape(std::vector<uint16_t> block) {
        pc::Regs r = quarn.fresh_regs();
        pc::FarPtr p = quarn.place_words(block);
        r.es = p.seg;
        r.si = p.off;
        return call(80, r);
    }
    // The tones long enough to hear: switching the gate on with a square wave still loaded sounds the old
    // count for the few microseconds until the new mode word arrives.
    std::vector<pc::Tone> audible_tones() const {
        std::vector<pc::Tone> out;
        for (const auto& t : timer.tones())
            if (!t.end_ns || *t.end_ns - t.start_ns >= 50000) out.push_back(t);
        return out;
    }
    // Makes the driver active as API code 0 would, without its files.
    void activate() { data().active = 1; }
};

}  // namespace gdtest
